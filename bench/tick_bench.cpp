// One headless tick of a display tree of 1,000 objects with 50 playing clips, against a bare loop that visits the
// same objects; the ratio is what the frame loop's bookkeeping costs over touching every object once.
// Then the costs that must grow no faster than the count, from 100 to 12,800: objects that listen for ENTER_FRAME
// made, sent one frame and dropped; a tick of that many listeners; a tick of that many playing clips (each queues
// its frame's script). The "per" counters are the time per object: flat when the cost is linear.
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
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
        for (auto* object : scene.all)
            sum += object->x();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = double(scene.all.size());
}
BENCHMARK(BM_BareLoop);

void BM_HeadlessTick(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.runtime.advanceFrames(1);
    state.counters["objects"] = double(scene.all.size());
}
BENCHMARK(BM_HeadlessTick);

void perObject(benchmark::State& state) {
    state.counters["per"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}

void BM_ListenerChurn(benchmark::State& state) {
    HeadlessRuntime runtime;
    for (auto _ : state) {
        std::vector<std::shared_ptr<Sprite>> listeners;
        for (int64_t i = 0; i < state.range(0); ++i) {
            auto sprite = make<Sprite>();
            sprite->addEventListener(Event::ENTER_FRAME, [](Event&) {});
            listeners.push_back(std::move(sprite));
        }
        runtime.advanceFrames(1);
    }
    perObject(state);
}
BENCHMARK(BM_ListenerChurn)->RangeMultiplier(2)->Range(100, 12800);

void BM_BroadcastTick(benchmark::State& state) {
    HeadlessRuntime runtime;
    std::vector<std::shared_ptr<Sprite>> listeners;
    int64_t heard = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto sprite = make<Sprite>();
        sprite->addEventListener(Event::ENTER_FRAME, [&heard](Event&) { ++heard; });
        listeners.push_back(std::move(sprite));
    }
    for (auto _ : state)
        runtime.advanceFrames(1);
    benchmark::DoNotOptimize(heard);
    perObject(state);
}
BENCHMARK(BM_BroadcastTick)->RangeMultiplier(2)->Range(100, 12800);

void BM_PlayingClipsTick(benchmark::State& state) {
    HeadlessRuntime runtime;
    auto timeline = std::make_shared<TimelineData>();
    timeline->frames.resize(12);
    timeline->finalize();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto clip = make<MovieClip>();
        clip->initTimeline(timeline);
        runtime.stage().addChild(clip);
    }
    for (auto _ : state)
        runtime.advanceFrames(1);
    perObject(state);
}
BENCHMARK(BM_PlayingClipsTick)->RangeMultiplier(2)->Range(100, 12800);

} // namespace

BENCHMARK_MAIN();
