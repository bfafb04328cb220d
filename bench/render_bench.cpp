// The Cairo renderer on a game-like stage: 200 outlined vector shapes in the art palette and 20 text fields on a
// 1024 × 680 stage. Measured: a full redraw from cached rasters, a first frame (everything rasterized), a frame in
// which 10 shapes moved, an unchanged frame, and — as the floor of any frame — one full-frame copy (memcpy) and one
// Cairo paint of a full-frame image. A summary with the ratios to the floors is printed after the table.
#include "FloorReporter.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/render/CairoRenderer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace rt;

namespace {

using benchfloor::kHeight;
using benchfloor::kWidth;
// Shapes take their fill as kPalette[i % 8], so the modulus in Scene has to follow the number of
// entries here.
constexpr uint32_t kPalette[] = {0xE8452C, 0xFFC93C, 0x5BB55B, 0xF7E1B5, 0xC98B4B, 0x5FB4E6, 0xFF8A3D, 0x4CC35A};
constexpr uint32_t kOutline = 0x4A2C1D;

// The stage the benchmarks below draw, already rendered once when the constructor returns, so
// timed loops start with that first frame behind them. The renderer is declared after the runtime
// and is therefore destroyed before it. The shapes list shares ownership with the stage, to let a
// benchmark move shapes by index.
struct Scene {
    HeadlessRuntime runtime;
    CairoRenderer renderer;
    std::vector<std::shared_ptr<Shape>> shapes;

    Scene() {
        // The fixed seed gives each Scene in a run the same layout, so the benchmarks compare like
        // with like.
        std::mt19937 random(42);
        // Sizes stay below 80, and positions end 80 short of the right and bottom edges, so a fill
        // never leaves the stage.
        std::uniform_real_distribution<double> x(0, kWidth - 80), y(0, kHeight - 80), size(30, 80);
        for (int i = 0; i < 200; ++i) {
            auto shape = make<Shape>();
            Graphics& g = shape->graphics();
            g.lineStyle(3, kOutline);
            g.beginFill(kPalette[i % 8]);
            // Both sizes are drawn even for a circle, which uses w alone; skipping h there would
            // shift the random sequence and change the layout of what follows.
            double w = size(random), h = size(random);
            if (i % 3 == 0)
                g.drawCircle(w / 2, w / 2, w / 2);
            else
                g.drawRoundRect(0, 0, w, h, 16, 16);
            g.endFill();
            // Whole-pixel positions matter to the two moving benchmarks: a step of 3 keeps them
            // whole, a step of 2.5 does not.
            shape->setX(std::round(x(random)));
            shape->setY(std::round(y(random)));
            runtime.stage().addChild(shape);
            shapes.push_back(shape);
        }
        for (int i = 0; i < 20; ++i) {
            auto field = make<TextField>();
            TextFormat format;
            format.font = "_sans";
            format.size = 20;
            format.color = kOutline;
            format.bold = true;
            field->setDefaultTextFormat(format);
            field->setBoxWidth(160);
            field->setBoxHeight(30);
            field->setText("Pizza step " + std::to_string(i + 1));
            // Five columns and four rows: field 7 is in column 2, row 1, at x = 20 + 2 * 200 = 420
            // and y = 40 + 1 * 160 = 200. The integer division gives the row.
            field->setX(20 + (i % 5) * 200);
            field->setY(40 + (i / 5) * 160);
            runtime.stage().addChild(field);
        }
        renderer.setBackgroundColor(0xFFF4E0);
        renderer.render(runtime.stage());
    }
};

void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    // Building the scene has already rasterized drawings, so the count is taken as a difference
    // from here. A result near 0 shows that the redraws came from the cache.
    const uint64_t before = scene.renderer.cache().rasterizations();
    for (auto _ : state) {
        scene.renderer.invalidateAll();
        scene.renderer.render(scene.runtime.stage());
    }
    state.counters["rasterized"] =
        double(scene.renderer.cache().rasterizations() - before) / double(state.iterations());
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_FirstFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Both calls are needed: clearing drops the cached rasters, and invalidating makes the
        // renderer redraw a stage that has not changed.
        scene.renderer.cache().clear();
        scene.renderer.invalidateAll();
        scene.renderer.render(scene.runtime.stage());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMicrosecond);

void BM_TenShapesMoved(benchmark::State& state) {
    Scene scene;
    double step = 3;
    double area = 0;
    for (auto _ : state) {
        // Indices 0, 20, up to 180: ten shapes.
        for (int i = 0; i < 200; i += 20)
            scene.shapes[size_t(i)]->setX(scene.shapes[size_t(i)]->x() + step);
        // The sign flips each frame, so a shape at 100 goes to 103 and back to 100 and never
        // drifts, however many iterations run.
        step = -step;
        scene.renderer.render(scene.runtime.stage());
        for (const Rectangle& r : scene.renderer.lastDirtyRects())
            area += r.width * r.height;
    }
    // The mean share of the stage redrawn per frame: on 1024 x 680, or 696,320 pixels, a mean
    // dirty area of 69,632 gives 0.1.
    state.counters["dirtyShare"] = area / double(state.iterations()) / (kWidth * kHeight);
}
BENCHMARK(BM_TenShapesMoved)->Unit(benchmark::kMicrosecond);

void BM_TenShapesMovedFractionally(benchmark::State& state) {
    Scene scene;
    // A shape at 100 alternates between 102.5 and 100, so every other frame puts it on a half
    // pixel. Both values are exact in a double, so no error builds up.
    double step = 2.5;
    for (auto _ : state) {
        for (int i = 0; i < 200; i += 20)
            scene.shapes[size_t(i)]->setX(scene.shapes[size_t(i)]->x() + step);
        step = -step;
        scene.renderer.render(scene.runtime.stage());
    }
}
BENCHMARK(BM_TenShapesMovedFractionally)->Unit(benchmark::kMicrosecond);

void BM_Unchanged(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.renderer.render(scene.runtime.stage()));
}
BENCHMARK(BM_Unchanged)->Unit(benchmark::kMicrosecond);

// Every drawing drawn straight onto the frame, no cache, no dirty rectangles: what the renderer saves.
void BM_DirectDrawAll(benchmark::State& state) {
    Scene scene;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame);
        cairo_set_source_rgb(cr, 1, 0.96, 0.88);
        cairo_paint(cr);
        for (const auto& child : scene.runtime.stage().children()) {
            // Save and restore keep each child's translation from adding to the next one's.
            cairo_save(cr);
            cairo_translate(cr, child->x(), child->y());
            child->drawOwn(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(frame);
    }
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_DirectDrawAll)->Unit(benchmark::kMicrosecond);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

void BM_FloorCairoPaint(benchmark::State& state) {
    cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    // Real pixels: Cairo skips painting an image it knows to be clear.
    cairo_t* fill = cairo_create(from);
    cairo_set_source_rgb(fill, 1, 0.5, 0.25);
    cairo_paint(fill);
    cairo_destroy(fill);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(to);
    for (auto _ : state) {
        // The context outlives the loop, so the timing covers setting the source, painting and
        // flushing, but not creating surfaces.
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(to);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
}
BENCHMARK(BM_FloorCairoPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The names must match the registered ones; the memcpy floor is found under the plain name its
    // registration sets with Name(). A new benchmark has to be added to this list as well.
    return benchfloor::runWithFloors(argc, argv, {{"BM_FloorMemcpy", "x memcpy"}, {"BM_FloorCairoPaint", "x paint"}},
                                     {"BM_FullRedraw", "BM_FirstFrame", "BM_TenShapesMoved",
                                      "BM_TenShapesMovedFractionally", "BM_Unchanged", "BM_DirectDrawAll"});
}
