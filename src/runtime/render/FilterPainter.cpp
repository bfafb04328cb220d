/*
 * Produces drop shadows, glows and blurs as new layers, leaving the input untouched. apply()
 * reduces shadow and glow to one set of parameters, so both run through shadow(): the input's
 * alpha is copied to a padded mask, blurred, strengthened, painted in the effect's colour and then
 * combined with the input. A plain blur instead works on a grown copy of all four channels.
 * spreadX() and spreadY() give the margin a filter needs around its input, and scaled() converts a
 * filter's lengths to another scale.
 */
#include "runtime/render/FilterPainter.h"

#include "runtime/render/BoxBlur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {
double channel(uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

// The angle is in degrees and y grows downwards, so distance 4 at angle 90 gives (0, 4), a shadow
// straight below.
Point shadowOffset(const DropShadowFilter& f) {
    double rad = f.angle * std::numbers::pi / 180;
    return {f.distance * std::cos(rad), f.distance * std::sin(rad)};
}
} // namespace

// An inner effect stays within the object and needs no margin. The offset's sign is dropped, so
// the margin suits either side: distance 4 at angle 45 shifts by 2.83 and adds 3 pixels to the
// blur's reach.
int FilterPainter::spreadX(const Filter& filter) {
    if (auto* s = std::get_if<DropShadowFilter>(&filter))
        return s->inner ? 0 : BoxBlur::reach(s->blurX) + int(std::ceil(std::fabs(shadowOffset(*s).x)));
    if (auto* g = std::get_if<GlowFilter>(&filter)) return g->inner ? 0 : BoxBlur::reach(g->blurX);
    return BoxBlur::reach(std::get<BlurFilter>(filter).blurX);
}

int FilterPainter::spreadY(const Filter& filter) {
    if (auto* s = std::get_if<DropShadowFilter>(&filter))
        return s->inner ? 0 : BoxBlur::reach(s->blurY) + int(std::ceil(std::fabs(shadowOffset(*s).y)));
    if (auto* g = std::get_if<GlowFilter>(&filter)) return g->inner ? 0 : BoxBlur::reach(g->blurY);
    return BoxBlur::reach(std::get<BlurFilter>(filter).blurY);
}

Filter FilterPainter::scaled(const Filter& filter, double scaleX, double scaleY) {
    if (scaleX == 1 && scaleY == 1) return filter;
    if (auto* s = std::get_if<DropShadowFilter>(&filter)) {
        DropShadowFilter out = *s;
        const Point d = shadowOffset(*s);
        // The offset is scaled as a vector, since unequal scales change its direction as well as
        // its length. Distance 10 at angle 45 with scales 2 and 1 becomes about 15.8 at angle
        // 26.6.
        out.distance = std::hypot(d.x * scaleX, d.y * scaleY);
        out.angle = std::atan2(d.y * scaleY, d.x * scaleX) * 180 / std::numbers::pi;
        out.blurX *= scaleX;
        out.blurY *= scaleY;
        return out;
    }
    if (auto* g = std::get_if<GlowFilter>(&filter)) {
        GlowFilter out = *g;
        out.blurX *= scaleX;
        out.blurY *= scaleY;
        return out;
    }
    BlurFilter out = std::get<BlurFilter>(filter);
    out.blurX *= scaleX;
    out.blurY *= scaleY;
    return out;
}

Layer FilterPainter::apply(const Filter& filter, const Layer& input) {
    if (!input.valid()) return {};
    if (auto* s = std::get_if<DropShadowFilter>(&filter)) {
        Point d = shadowOffset(*s);
        return shadow(
            {s->color, s->alpha, s->blurX, s->blurY, s->strength, d.x, d.y, s->inner, s->knockout, s->hideObject},
            input);
    }
    if (auto* g = std::get_if<GlowFilter>(&filter))
        return shadow({g->color, g->alpha, g->blurX, g->blurY, g->strength, 0, 0, g->inner, g->knockout, false}, input);
    return blur(std::get<BlurFilter>(filter), input);
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* FilterPainter::alphaMask(const Layer& input, int padX, int padY) {
    const int w = input.width() + 2 * padX, h = input.height() + 2 * padY;
    // Cairo clears a new image surface to zero, so the padding counts as transparent without being
    // written.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    unsigned char* out = cairo_image_surface_get_data(mask);
    const int outStride = cairo_image_surface_get_stride(mask);
    const unsigned char* in = input.data();
    for (int y = 0; y < input.height(); ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(in + size_t(y) * size_t(input.stride()));
        // Shifts the copy by the padding on both axes: with padding 3, input pixel (0, 0) lands at
        // (3, 3).
        unsigned char* dst = out + size_t(y + padY) * size_t(outStride) + size_t(padX);
        for (int x = 0; x < input.width(); ++x)
            dst[x] = uint8_t(src[x] >> 24);
    }
    return mask;
}

// Strength scales the blurred coverage (saturating); an inner effect uses the coverage of what is *not* drawn.
void FilterPainter::strengthen(cairo_surface_t* mask, double strength, Coverage coverage) {
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    // Each of the 256 coverages maps to one value: worked out once, not once a pixel.
    uint8_t mapped[256];
    for (int v = 0; v < 256; ++v) {
        // With strength 2, a coverage of 100 becomes 200 and 150 saturates at 255. For Undrawn,
        // 200 is first inverted to 55 and gives 110, while the empty padding inverts to full
        // coverage, which lets an inner shadow grow inwards from the object's edge.
        const double a = coverage == Coverage::Undrawn ? 255 - v : v;
        mapped[v] = uint8_t(std::clamp(std::lround(a * strength), 0l, 255l));
    }
    for (int y = 0; y < h; ++y) {
        unsigned char* row = data + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x)
            row[x] = mapped[row[x]];
    }
    // Covers the direct writes of the mask copy and the blur as well, before cairo uses the mask
    // as a source.
    cairo_surface_mark_dirty(mask);
}

Layer FilterPainter::shadow(const Shadow& s, const Layer& input) {
    const int rx = BoxBlur::radiusFor(s.blurX), ry = BoxBlur::radiusFor(s.blurY);
    // The mask is padded by the blur's reach and the offset so the blur sees transparent margins and the offset
    // never shifts in an unpadded edge.
    const int padX = BoxBlur::kPasses * rx + int(std::ceil(std::fabs(s.dx)));
    const int padY = BoxBlur::kPasses * ry + int(std::ceil(std::fabs(s.dy)));
    cairo_surface_t* mask = alphaMask(input, padX, padY);
    cairo_surface_flush(mask);
    BoxBlur::blur(cairo_image_surface_get_data(mask), cairo_image_surface_get_width(mask),
                  cairo_image_surface_get_height(mask), cairo_image_surface_get_stride(mask), 1, rx, ry);
    // Runs after the blur, so that saturation acts on the softened edge.
    strengthen(mask, s.strength, s.inner ? Coverage::Undrawn : Coverage::Drawn);

    Rectangle area = input.area();
    // An outer effect needs room for its padding on both sides; an inner one keeps the input's
    // area.
    if (!s.inner) area = {area.x - padX, area.y - padY, area.width + 2.0 * padX, area.height + 2.0 * padY};
    Layer out(area);
    cairo_t* cr = out.createContext();
    cairo_set_source_rgba(cr, channel(s.color, 16), channel(s.color, 8), channel(s.color, 0), s.alpha);
    // Subtracting the padding puts the mask's copy of the object back over the input, and the
    // offset then moves it. With input x 10, padding 9 and dx 3 the mask starts at 4, so the
    // object's first column falls at 13.
    cairo_mask_surface(cr, mask, input.x() - padX + s.dx, input.y() - padY + s.dy);
    cairo_surface_destroy(mask);
    if (s.inner) {
        // Keep the inner shadow only where the object is, then put the object under it unless knocked out.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        // Under DEST_IN only the input's alpha matters: it scales the shadow already there.
        input.paintOnto(cr, 1);
        if (!s.knockout && !s.hideObject) {
            // DEST_OVER leaves the shadow on top and fills in the object beneath it.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
            input.paintOnto(cr, 1);
        }
    } else if (s.knockout) {
        // DEST_OUT removes the shadow in proportion to the object's alpha, so half of it remains
        // under a half-transparent pixel. The object is not drawn in this branch, whatever
        // hideObject says.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        input.paintOnto(cr, 1);
    } else if (!s.hideObject) {
        input.paintOnto(cr, 1);
    }
    cairo_destroy(cr);
    return out;
}

Layer FilterPainter::blur(const BlurFilter& f, const Layer& input) {
    const int rx = BoxBlur::radiusFor(f.blurX), ry = BoxBlur::radiusFor(f.blurY);
    const int padX = BoxBlur::kPasses * rx, padY = BoxBlur::kPasses * ry;
    Rectangle area = input.area();
    // Grows each side by one radius per pass, so the blurred edge can fade out instead of being
    // cut off.
    Layer out({area.x - padX, area.y - padY, area.width + 2.0 * padX, area.height + 2.0 * padY});
    cairo_t* cr = out.createContext();
    input.paintOnto(cr, 1);
    cairo_destroy(cr);
    // The channels are premultiplied, so averaging them together weights each colour by its alpha
    // and transparent neighbours do not darken the edge.
    BoxBlur::blur(out.data(), out.width(), out.height(), out.stride(), 4, rx, ry);
    out.markDirty();
    return out;
}

} // namespace rt
