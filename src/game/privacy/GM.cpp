/*
 * Stateless helpers for tinting, colour easing, plane geometry, random picks and fades on display
 * objects. Colour blending unpacks packed colours into hue, saturation and value, moves each part
 * separately, and converts back through HSVtoRGB and RGBToHEX. Hue differences pass through
 * wrapHalfTurn so that blends take the shorter way round the colour circle. Random helpers draw
 * from the current RandomSource, and hitM depends on a current Runtime for the pointer. Easing and
 * fading advance one step per call, so the caller repeats them.
 */
#include "privacy/GM.h"

#include "privacy/RandomSource.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/input/PointerInput.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

namespace {

// The factor that turns radians into degrees in the direction helper. It is not 180/pi: directions have always
// been computed with this value, and callers compare them with angles made the same way.
constexpr double kDirectionDegreesPerRadian = 57.32;

constexpr uint32_t kWhite = 0xFFFFFF;

// A share of 0-1 as a component, fraction dropped; shares outside (from odd saturations or values) are clamped.
int toComponent(double share) {
    double c = share * 255;
    return c > 0 ? static_cast<int>(std::min(c, 255.0)) : 0;
}

} // namespace

void GM::setColorHex(rt::DisplayObject& object, uint32_t color) {
    RGB c = HEXtoRGB(color);
    setColor(object, c[0], c[1], c[2]);
}

void GM::setColor(rt::DisplayObject& object, int r, int g, int b) {
    // Starts from the object's present transform, since setColorTransform takes a whole one and
    // the parts not tinted here must carry over.
    rt::ColorTransform ct = object.colorTransform();
    ct.redMultiplier = colorHex(r);
    ct.greenMultiplier = colorHex(g);
    ct.blueMultiplier = colorHex(b);
    object.setColorTransform(ct);
}

// Adding 0.5 before floor rounds to the nearest hundredth: 128 gives 50.196, then 50, then 0.5.
double GM::colorHex(double component) { return std::floor(component * 100 / 255 + 0.5) / 100; }

GM::RGB GM::HEXtoRGB(uint32_t color) {
    return {static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>(color & 0xFF)};
}

// The components are not masked, so each must already be 0-255 or it spills into its neighbour's
// bits. The blending helpers here pass toComponent results, which keep to that range.
uint32_t GM::RGBToHEX(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

void GM::setRandomColor(rt::DisplayObject& object) {
    RandomSource& random = RandomSource::current();
    rt::ColorTransform ct = object.colorTransform();
    ct.redMultiplier = colorHex(70 + random.next() * 205);
    ct.greenMultiplier = colorHex(70 + random.next() * 205);
    ct.blueMultiplier = colorHex(70 + random.next() * 205);
    object.setColorTransform(ct);
}

GM::HSV GM::RGBtoHSV(uint32_t color) {
    RGB c = HEXtoRGB(color);
    double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
    double max = std::max({r, g, b});
    double range = max - std::min({r, g, b});
    // Black has a maximum of 0, so the division is skipped and saturation is 0.
    double s = max == 0 ? 0 : range / max;
    double h = 0;
    if (range > 0) {
        if (max == r)
            h = 60 * (g - b) / range;
        else if (max == g)
            h = 60 * (b - r) / range + 120;
        else
            h = 60 * (r - g) / range + 240;
        // Only the red branch can go negative, when blue exceeds green: 0xFF0080 gives about -30,
        // which becomes about 330.
        if (h < 0) h += 360;
    }
    return {h, s, max};
}

GM::RGB GM::HSVtoRGB(double h, double s, double v) {
    double sector = std::floor(h / 60);
    if (!(sector >= 0 && sector < 6)) return {0, 0, 0}; // no sector (also NaN): black
    // f is the position within the sector; p is the lowest component, q the falling one and t the
    // rising one. Hue 90 with full saturation and value is sector 1 with f 0.5, so q is 0.5 and
    // the result is 127, 255, 0.
    double f = h / 60 - sector;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return {toComponent(r), toComponent(g), toComponent(b)};
}

// One correction suffices for differences between -540 and 540, which covers any two hues in
// 0-360. From 350 to 20 the raw difference is -330, which becomes 30.
double GM::wrapHalfTurn(double degrees) {
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

double GM::midHueColor(int a, int b) {
    double hue = std::trunc(a + wrapHalfTurn(static_cast<double>(b) - a) / 2);
    if (hue < 0) hue += 360;
    if (hue > 360) hue -= 360;
    return hue;
}

// The constant 2 keeps the hue moving when a tenth of the gap would be lost to truncation. From
// 359 toward 20 the gap is 21, the step 4.1, and 363 wraps to 3. A result of 360 wraps to 0
// because HSVtoRGB turns 360 into black.
double GM::rotationF(int a, int b) {
    double d = wrapHalfTurn(static_cast<double>(b) - a);
    if (d > 1)
        d = d * 0.1 + 2;
    else if (d < -1)
        d = d * 0.1 - 2;
    double hue = std::trunc(a + d);
    if (hue < 0) hue += 360;
    if (hue >= 360) hue -= 360;
    return hue;
}

// Nothing is remembered between calls, so to continue the easing the caller passes the returned
// colour back in as color.
int GM::updCol(rt::DisplayObject& object, int color, int target) {
    HSV from = RGBtoHSV(static_cast<uint32_t>(color));
    HSV to = RGBtoHSV(static_cast<uint32_t>(target));
    double h = rotationF(static_cast<int>(from[0]), static_cast<int>(to[0]));
    double s = from[1] + (to[1] - from[1]) / 10;
    double v = from[2] + (to[2] - from[2]) / 10;
    RGB c = HSVtoRGB(h, s, v);
    setColor(object, c[0], c[1], c[2]);
    return static_cast<int>(RGBToHEX(c[0], c[1], c[2]));
}

int GM::middleCol(int a, int b) {
    HSV from = RGBtoHSV(static_cast<uint32_t>(a));
    HSV to = RGBtoHSV(static_cast<uint32_t>(b));
    HSV mid = from;
    uint32_t target = static_cast<uint32_t>(b);
    // Black and white have no hue of their own (RGBtoHSV reports 0), so blending toward them keeps
    // the hue of a instead of pulling it toward red.
    if (target != 0 && target != kWhite) {
        mid[0] = midHueColor(static_cast<int>(from[0]), static_cast<int>(to[0]));
        mid[1] = from[1] + (to[1] - from[1]) / 2;
        mid[2] = from[2] + (to[2] - from[2]) / 4;
    } else {
        mid[1] = from[1] + (to[1] - from[1]) / 3;
        mid[2] = from[2] + (to[2] - from[2]) / 2;
    }
    // White as a likewise has no hue to blend from, so the result is b itself, give or take the
    // fractions dropped in conversion.
    if (static_cast<uint32_t>(a) == kWhite) mid = to;
    RGB c = HSVtoRGB(mid[0], mid[1], mid[2]);
    return static_cast<int>(RGBToHEX(c[0], c[1], c[2]));
}

rt::Value GM::choose(std::initializer_list<rt::Value> values) {
    if (values.size() == 0) return {};
    return *(values.begin() + RandomSource::current().below(values.size()));
}

int GM::pdis2(int x1, int y1, int x2, int y2) {
    return static_cast<int>(std::llabs(static_cast<long long>(x2) - x1) + std::llabs(static_cast<long long>(y2) - y1));
}

int GM::pdis(int x1, int y1, int x2, int y2) {
    // Widening to double before subtracting avoids int overflow, and the cap keeps the cast back
    // to int in range.
    double distance = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
    return static_cast<int>(std::min(distance, static_cast<double>(std::numeric_limits<int>::max())));
}

int GM::pdir(int x1, int y1, int x2, int y2) {
    double radians = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    // With y growing downward atan2 turns clockwise, so the sign is flipped here. A point straight
    // below gives 90 and returns 270; one straight above gives -90 and returns 90. Results run
    // from 0 to 359.
    int angle = static_cast<int>(radians * kDirectionDegreesPerRadian);
    if (angle > 0) return 360 - angle;
    return -angle;
}

void GM::shuffle(std::vector<rt::Value>& list) {
    if (list.empty()) return;
    RandomSource& random = RandomSource::current();
    // The two positions may coincide, in which case that round changes nothing.
    for (int i = 0; i < 20; ++i)
        std::swap(list[random.below(list.size())], list[random.below(list.size())]);
}

bool GM::hitM(const rt::DisplayObject* object, bool byShape) {
    rt::Runtime* runtime = rt::Runtime::current();
    if (!object || !runtime) return false;
    rt::Point pointer = runtime->pointer().position();
    return object->hitTestPoint(pointer.x, pointer.y, byShape);
}

void GM::stepScale(rt::DisplayObject& object, double scaleStep) {
    // A zero step must return early, because the lines below copy the vertical scale to the
    // horizontal one. With scales 2 across and 1 down, a step of 0.1 makes both 1.1.
    if (scaleStep == 0) return;
    object.setScaleY(object.scaleY() + scaleStep);
    object.setScaleX(object.scaleY());
}

bool GM::fadeIn(rt::DisplayObject& object, double step, double scaleStep) {
    object.setVisible(true);
    double alpha = std::min(1.0, object.alpha() + step);
    object.setAlpha(alpha);
    stepScale(object, scaleStep);
    return alpha >= 1;
}

bool GM::fadeOut(rt::DisplayObject& object, double step, double scaleStep) {
    double alpha = object.alpha() - step;
    // Only going below 0 hides the object. A step that lands exactly on 0 returns true and leaves
    // it visible with alpha 0.
    if (alpha < 0) {
        alpha = 0;
        object.setVisible(false);
    }
    object.setAlpha(alpha);
    stepScale(object, scaleStep);
    return alpha <= 0;
}

} // namespace game
