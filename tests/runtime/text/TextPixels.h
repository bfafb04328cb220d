/*
 * Draws a text field into an image once, on construction, and then answers questions about the
 * finished pixels. Later changes to the field don't show, so a test makes a new object for each
 * state. extent() and count() take a condition on a pixel's channels and both walk the image
 * through forEachPixel().
 */
#pragma once

#include "runtime/display/TextField.h"

#include <cairo.h>

#include <algorithm>

#include <cstdint>
#include <functional>

// A text field's own drawing in a transparent image of its box, for checking where ink lands.
class TextPixels {
public:
    struct Extent {
        // The start values lie beyond any real pixel, so the first match replaces all four, and no
        // match leaves right below left.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive pixel columns and rows
        bool empty() const { return right < left; }
    };
    using PixelTest = std::function<bool(uint8_t a, uint8_t r, uint8_t g, uint8_t b)>;

    // The extra column and row make spilled ink visible: a 40 by 20 box gets a 41 by 21 image.
    explicit TextPixels(const rt::TextField& field, double scale = 1)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(field.boxWidth() * scale) + 1,
                                               static_cast<int>(field.boxHeight() * scale) + 1)) {
        cairo_t* cr = cairo_create(m_surface);
        cairo_scale(cr, scale, scale);
        field.drawOwn(cr);
        cairo_destroy(cr);
        // Cairo asks for a flush before the pixel memory is read directly.
        cairo_surface_flush(m_surface);
    }
    ~TextPixels() { cairo_surface_destroy(m_surface); }
    // The surface is destroyed once, by its single owner.
    TextPixels(const TextPixels&) = delete;
    TextPixels& operator=(const TextPixels&) = delete;

    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The bounding box of the pixels that pass the test (premultiplied channels).
    Extent extent(const PixelTest& test) const {
        Extent e;
        forEachPixel([&](int x, int y, uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
            if (!test(a, r, g, b)) return;
            e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        });
        return e;
    }
    int count(const PixelTest& test) const {
        int n = 0;
        forEachPixel([&](int, int, uint8_t a, uint8_t r, uint8_t g, uint8_t b) { n += test(a, r, g, b) ? 1 : 0; });
        return n;
    }

    static bool anyInk(uint8_t a, uint8_t, uint8_t, uint8_t) { return a > 0; }
    // Mostly red ink (the premultiplied red channel well above the blue one).
    static bool redInk(uint8_t a, uint8_t r, uint8_t, uint8_t b) { return a >= 96 && r > 2 * b + 40; }

private:
    void forEachPixel(const std::function<void(int, int, uint8_t, uint8_t, uint8_t, uint8_t)>& fn) const {
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        int stride = cairo_image_surface_get_stride(m_surface);
        for (int y = 0; y < height(); ++y) {
            // Rows may be padded, so they are found by the stride, not the width.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < width(); ++x) {
                // ARGB32 is a native-endian 32-bit value with alpha on top, so shifts suit either
                // byte order.
                uint32_t p = row[x];
                fn(x, y, p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        }
    }

    cairo_surface_t* m_surface;
};
