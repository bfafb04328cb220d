/*
 * Recolours an image surface's pixels where they lie, row by row. apply() chooses one of two row
 * loops for the whole image from the transform's fields: an integer loop that needs no division by
 * alpha, and a floating-point loop for offsets or a changed alpha. Cairo's flush and mark_dirty
 * calls must bracket this direct memory access. The two small helpers read or copy a transform and
 * touch no pixels.
 */
#include "runtime/render/ColorTransformer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

namespace {

uint32_t clampByte(double v) { return uint32_t(std::clamp(std::lround(v), 0l, 255l)); }

// Multipliers as 16.16 fixed point factors for the premultiplied fast path (capped: past 255 every lit channel
// saturates anyway).
uint32_t fixedFactor(double m) { return uint32_t(std::lround(std::clamp(m, 0.0, 255.0) * 65536)); }

void scalePremultiplied(uint32_t* row, int width, const ColorTransform& t) {
    const uint64_t rm = fixedFactor(t.redMultiplier), gm = fixedFactor(t.greenMultiplier);
    const uint64_t bm = fixedFactor(t.blueMultiplier);
    for (int x = 0; x < width; ++x) {
        uint32_t p = row[x];
        uint32_t a = p >> 24;
        if (a == 0) continue;
        // A premultiplied channel may not exceed alpha.
        auto scale = [a](uint32_t c, uint64_t m) { return uint32_t(std::min<uint64_t>(a, (c * m + 32768) >> 16)); };
        // With alpha 128, a channel of 100 and a multiplier of 1.5 (98304 in fixed point), the
        // product rounds to 150 and is cut to 128; with alpha 200 it stays 150.
        uint32_t r = scale((p >> 16) & 0xFF, rm), g = scale((p >> 8) & 0xFF, gm), b = scale(p & 0xFF, bm);
        row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

void transformGeneral(uint32_t* row, int width, const ColorTransform& t) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = row[x];
        double a = p >> 24;
        // A fully transparent pixel has no colour; only an alpha offset can make it show (as the offsets' colour).
        double un = a > 0 ? 255.0 / a : 0;
        double r = ((p >> 16) & 0xFF) * un, g = ((p >> 8) & 0xFF) * un, b = (p & 0xFF) * un;
        uint32_t na = clampByte(a * t.alphaMultiplier + t.alphaOffset);
        if (na == 0) {
            // Premultiplied colour cannot exceed alpha, so zero alpha means an all-zero pixel.
            row[x] = 0;
            continue;
        }
        double pre = na / 255.0;
        // Clamping the straight colour to 255 before scaling keeps the result at or below the new
        // alpha. A transparent pixel given a red offset of 255 and an alpha offset of 128 ends
        // with red 128, alpha 128.
        uint32_t nr = clampByte(std::clamp(r * t.redMultiplier + t.redOffset, 0.0, 255.0) * pre);
        uint32_t ng = clampByte(std::clamp(g * t.greenMultiplier + t.greenOffset, 0.0, 255.0) * pre);
        uint32_t nb = clampByte(std::clamp(b * t.blueMultiplier + t.blueOffset, 0.0, 255.0) * pre);
        row[x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
    }
}

} // namespace

bool ColorTransformer::isAlphaOnly(const ColorTransform& t) {
    // The alpha multiplier is not tested, so an identity transform passes too.
    return t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 && t.redOffset == 0 &&
           t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0;
}

ColorTransform ColorTransformer::colorPart(const ColorTransform& t) {
    ColorTransform c = t;
    c.alphaMultiplier = 1;
    return c;
}

void ColorTransformer::apply(cairo_surface_t* image, const ColorTransform& t) {
    if (t.isIdentity()) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    // Cairo gives no data pointer for a surface that is finished or not an image.
    if (!data) return;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const bool multipliersOnly =
        t.redOffset == 0 && t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0 && t.alphaMultiplier == 1;
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes, so the row is found before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        if (multipliersOnly)
            scalePremultiplied(row, width, t);
        else
            transformGeneral(row, width, t);
    }
    cairo_surface_mark_dirty(image);
}

} // namespace rt
