#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/render/CairoRenderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace rt::test {

// A small headless stage with a renderer, and pixel reading for renderer tests.
struct RenderScene {
    explicit RenderScene(int width = 200, int height = 120) : runtime(HeadlessRuntime::Options{width, height, 30}) {}

    Stage& stage() { return runtime.stage(); }
    bool render() { return renderer.render(stage()); }

    // The rendered pixel as 0xRRGGBB (the stage image is opaque).
    uint32_t pixel(int x, int y) const { return pixelOf(renderer.surface(), x, y) & 0xFFFFFF; }

    // Cairo needs the flush before its memory is read directly. The stride is in bytes and may
    // exceed four times the width, so the row offset is added before the cast to 32-bit pixels.
    // The point must lie inside the image.
    static uint32_t pixelOf(cairo_surface_t* surface, int x, int y) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride))[x];
    }

    HeadlessRuntime runtime;
    CairoRenderer renderer;
};

inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t color) {
    auto shape = make<Shape>();
    shape->graphics().beginFill(color);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

// A filled circle centred on (x, y), with a 2-pixel outline when one is given.
inline std::shared_ptr<Shape> discShape(double x, double y, double radius, uint32_t color,
                                        std::optional<uint32_t> outline = std::nullopt) {
    auto shape = make<Shape>();
    if (outline) shape->graphics().lineStyle(2, *outline);
    shape->graphics().beginFill(color);
    shape->graphics().drawCircle(0, 0, radius);
    shape->graphics().endFill();
    shape->setX(x);
    shape->setY(y);
    return shape;
}

inline int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Colours compared channel by channel with a tolerance (rounding of premultiplied pixels).
inline ::testing::AssertionResult colorNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    if (channelDistance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "got %06X, expected %06X", actual, expected);
    return ::testing::AssertionFailure() << text;
}

} // namespace rt::test
