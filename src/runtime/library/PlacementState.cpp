/*
 * Moves a placement between three forms: the JSON of the art, a transform split into components,
 * and the Placement a timeline holds. readOver() lays JSON fields over the current values,
 * splitting a given matrix with setMatrix(). lerp() blends two states component by component, and
 * toPlacement() puts the components back together through matrix().
 */
#include "runtime/library/PlacementState.h"

#include "runtime/library/ArtFilters.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace rt {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;

// Starts from a default ColorTransform, so a "color" object replaces an inherited colour whole
// instead of adding to it. Tint is looked for first, then brightness, and each returns at once;
// multiply and offset count only without those two, and may be combined.
ColorTransform readColor(const nlohmann::json& j, const ArtContext& ctx) {
    if (!j.is_object()) ctx.fail("\"color\" must be an object");
    ColorTransform ct;
    if (j.contains("tint")) {
        double amount = readNumber(j, "amount", 1, ctx);
        uint32_t rgb = readArtColor(j["tint"], "tint", ctx);
        // The colour keeps 1 - amount of itself and gains amount of the tint: amount 0.25 with a
        // tint red of 200 gives multiplier 0.75 and offset 50. Alpha stays at its default.
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
        ct.redOffset = ((rgb >> 16) & 0xFF) * amount;
        ct.greenOffset = ((rgb >> 8) & 0xFF) * amount;
        ct.blueOffset = (rgb & 0xFF) * amount;
        return ct;
    }
    if (j.contains("brightness")) {
        double b = readNumber(j, "brightness", 0, ctx);
        if (b < -1 || b > 1) ctx.fail("brightness must be between -1 and 1");
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - std::abs(b);
        // Brightening fades towards white, darkening towards black: 0.4 gives multipliers 0.6 and
        // offsets 102, while -0.4 gives 0.6 and 0.
        ct.redOffset = ct.greenOffset = ct.blueOffset = b > 0 ? 255 * b : 0;
        return ct;
    }
    if (j.contains("multiply")) {
        auto m = readNumbers(j["multiply"], 4, 4, "color.multiply", ctx);
        ct.redMultiplier = m[0], ct.greenMultiplier = m[1], ct.blueMultiplier = m[2], ct.alphaMultiplier = m[3];
    }
    if (j.contains("offset")) {
        auto o = readNumbers(j["offset"], 4, 4, "color.offset", ctx);
        ct.redOffset = o[0], ct.greenOffset = o[1], ct.blueOffset = o[2], ct.alphaOffset = o[3];
    }
    return ct;
}

// std::lerp returns the exact end values at t = 0 and t = 1, so a blend meets its keyframes
// without rounding drift.
ColorTransform mixColor(const ColorTransform& a, const ColorTransform& b, double t) {
    ColorTransform c;
    c.redMultiplier = std::lerp(a.redMultiplier, b.redMultiplier, t);
    c.greenMultiplier = std::lerp(a.greenMultiplier, b.greenMultiplier, t);
    c.blueMultiplier = std::lerp(a.blueMultiplier, b.blueMultiplier, t);
    c.alphaMultiplier = std::lerp(a.alphaMultiplier, b.alphaMultiplier, t);
    c.redOffset = std::lerp(a.redOffset, b.redOffset, t);
    c.greenOffset = std::lerp(a.greenOffset, b.greenOffset, t);
    c.blueOffset = std::lerp(a.blueOffset, b.blueOffset, t);
    c.alphaOffset = std::lerp(a.alphaOffset, b.alphaOffset, t);
    return c;
}

} // namespace

void PlacementState::readOver(const nlohmann::json& j, const ArtContext& ctx) {
    symbol = readText(j, "symbol", symbol, ctx);
    name = readText(j, "name", name, ctx);
    // Read before the single fields, so that these can override parts of it: a matrix together
    // with "x" keeps everything but the matrix's tx.
    if (j.contains("matrix")) {
        auto m = readNumbers(j["matrix"], 6, 6, "matrix", ctx);
        setMatrix({m[0], m[1], m[2], m[3], m[4], m[5]});
    }
    x = readNumber(j, "x", x, ctx);
    y = readNumber(j, "y", y, ctx);
    // NAN stands for an absent "scale". It is read ahead of scaleX and scaleY so either can
    // override one axis: scale 2 with scaleY 3 gives 2 and 3.
    double scale = readNumber(j, "scale", NAN, ctx);
    if (!std::isnan(scale)) scaleX = scaleY = scale;
    scaleX = readNumber(j, "scaleX", scaleX, ctx);
    scaleY = readNumber(j, "scaleY", scaleY, ctx);
    rotation = readNumber(j, "rotation", rotation, ctx);
    skewX = readNumber(j, "skewX", skewX, ctx);
    skewY = readNumber(j, "skewY", skewY, ctx);
    alpha = readNumber(j, "alpha", alpha, ctx);
    if (j.contains("color")) color = readColor(j["color"], ctx);
    if (j.contains("filters")) filters = readFilters(j["filters"], ctx);
    visible = readBool(j, "visible", visible, ctx);
    // Checked last, over the merged state, so values that came out of the matrix are covered too.
    for (double v : {x, y, scaleX, scaleY, rotation, skewX, skewY, alpha})
        if (!std::isfinite(v)) ctx.fail("transform values must be finite");
}

Matrix PlacementState::matrix() const {
    double ax = (rotation + skewY) * kRadPerDeg;
    double ay = (rotation + skewX) * kRadPerDeg;
    // The first pair is the x axis, the second the y axis. Rotation 90 at scale 1 without skew
    // gives about (0, 1, -1, 0).
    return {scaleX * std::cos(ax), scaleX * std::sin(ax), -scaleY * std::sin(ay), scaleY * std::cos(ay), x, y};
}

void PlacementState::setMatrix(const Matrix& m) {
    x = m.tx;
    y = m.ty;
    // The scales are the lengths of the two transformed axes, so they start out non-negative;
    // mirroring is put back below.
    scaleX = std::hypot(m.a, m.b);
    scaleY = std::hypot(m.c, m.d);
    double ax = std::atan2(m.b, m.a);
    double ay = std::atan2(-m.c, m.d);
    // A negative determinant means the axes are mirrored. Negating scaleY turns the y axis angle
    // by half a turn, which leaves the matrix the same: (1, 0, 0, -1) becomes scaleY -1 with skew
    // 0 instead of scaleY 1 with a skew of 180.
    if (m.determinant() < 0) {
        scaleY = -scaleY;
        ay = std::atan2(m.c, -m.d);
    }
    rotation = ax / kRadPerDeg;
    // Two scales, a rotation and one skew already describe the four entries, so rotation takes the
    // whole x axis angle and skewX the rest.
    skewY = 0;
    skewX = (ay - ax) / kRadPerDeg;
    // Keep the skew in (-180, 180] so an unskewed matrix reads back as skew 0.
    if (skewX > 180) skewX -= 360;
    // Axis angles of 170 and -170 degrees differ by -340, which becomes a skew of 20.
    if (skewX <= -180) skewX += 360;
}

PlacementState PlacementState::lerp(const PlacementState& from, const PlacementState& to, double t) {
    PlacementState s = from;
    s.x = std::lerp(from.x, to.x, t);
    s.y = std::lerp(from.y, to.y, t);
    s.scaleX = std::lerp(from.scaleX, to.scaleX, t);
    s.scaleY = std::lerp(from.scaleY, to.scaleY, t);
    // Angles blend as plain numbers, not by the shortest way round: 350 to 10 passes 180 at the
    // middle, 350 to 370 passes 360.
    s.rotation = std::lerp(from.rotation, to.rotation, t);
    s.skewX = std::lerp(from.skewX, to.skewX, t);
    s.skewY = std::lerp(from.skewY, to.skewY, t);
    s.alpha = std::lerp(from.alpha, to.alpha, t);
    s.color = mixColor(from.color, to.color, t);
    s.filters = lerpFilters(from.filters, to.filters, t);
    return s;
}

Placement PlacementState::toPlacement(int id, int depth, int spanStart) const& {
    // Works on a copy, so the moving overload empties the copy and this state stays usable.
    return PlacementState(*this).toPlacement(id, depth, spanStart);
}

Placement PlacementState::toPlacement(int id, int depth, int spanStart) && {
    Placement p;
    p.id = id;
    p.depth = depth;
    p.spanStart = spanStart;
    p.symbol = std::move(symbol);
    p.name = std::move(name);
    p.matrix = matrix();
    p.colorTransform = color;
    p.alpha = alpha;
    p.filters = std::move(filters);
    p.visible = visible;
    return p;
}

} // namespace rt
