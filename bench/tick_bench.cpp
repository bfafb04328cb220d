// One headless tick of a display tree of 1,000 objects with 50 playing clips, against a bare loop that visits the
// same objects; the ratio is what the frame loop's bookkeeping costs over touching every object once.
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace rt;

namespace {

constexpr int kClips = 50;
constexpr int kObjects = 1000;

// 50 clips of 12 frames, each with a child sprite carrying shapes, up to 1,000 objects in all.
struct Scene {
    HeadlessRuntime runtime;
    std::vector<DisplayObject*> all;

    Scene() {
        auto timeline = std::make_shared<TimelineData>();
        timeline->frames.resize(12);
        timeline->finalize();
        int perClip = kObjects / kClips - 2;
        for (int c = 0; c < kClips; ++c) {
            auto clip = make<MovieClip>();
            clip->initTimeline(timeline);
            auto holder = make<Sprite>();
            for (int i = 0; i < perClip; ++i) {
                auto shape = make<Shape>();
                shape->setX(i);
                all.push_back(shape.get());
                holder->addChild(shape);
            }
            all.push_back(holder.get());
            clip->addChild(holder);
            all.push_back(clip.get());
            runtime.stage().addChild(clip);
        }
    }
};

void BM_BareLoop(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        double sum = 0;
        for (auto* object : scene.all) sum += object->x();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = double(scene.all.size());
}
BENCHMARK(BM_BareLoop);

void BM_HeadlessTick(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.runtime.advanceFrames(1);
    state.counters["objects"] = double(scene.all.size());
}
BENCHMARK(BM_HeadlessTick);

} // namespace

BENCHMARK_MAIN();
