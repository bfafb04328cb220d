// The headless play-through: the bot plays the whole game in-process (GameMain and AutoPlayer on the checked-in
// art, as `pizza-chef --headless --autoplay` runs it) from the preloader through all twenty steps and back to the
// title. BM_HeadlessPlayThrough does it without rendering, BM_RenderedPlayThrough renders every frame (as the
// window does) at 1× or 2× and reports the raster and filter caches' size at the end. One iteration is one
// play-through from a fresh run; the counter fps is frame ticks per second of it. The floor of one full-frame copy
// is measured in the same run, for comparison with the frame benchmarks. BM_SoakPlayThroughs keeps one run going
// for 140 play-throughs (the bot replays from the end screen, as a child does) and reports the heap in use after
// the 40th and the 140th and the growth per play-through between them: flat memory over long play.
#include "FloorReporter.h"
#include "GameRun.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>

using benchgame::GameRun;

namespace {

constexpr int TITLE_FRAME = 1, END_FRAME = 20;

// Plays through once per iteration, rendering each frame at the scale when it is above 0; the counters give
// frames and speed.
void playThrough(benchmark::State& state, double renderScale) {
    const bool render = renderScale > 0;
    benchgame::gameArt();
    long frames = 0;
    double seconds = 0, cacheMB = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        GameRun run;
        if (render) run.renderer.setScale(renderScale);
        bool ended = false;
        for (long i = 0; i < 40000 && !(ended && run.mainFrame() == TITLE_FRAME); ++i) {
            if (render)
                run.frame();
            else
                run.runtime.advanceFrames(1);
            ++frames;
            ended = ended || run.mainFrame() == END_FRAME;
        }
        if (!ended || run.mainFrame() != TITLE_FRAME) state.SkipWithError("the bot did not play through");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        cacheMB = double(run.renderer.cache().bytes() + run.renderer.filterCache().bytes()) / (1 << 20);
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["fps"] = double(frames) / seconds;
    state.counters["usPerFrame"] = seconds * 1e6 / double(frames);
    if (!render) return;
    state.counters["cacheMB"] = cacheMB;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["processPeakMB"] = double(usage.ru_maxrss) / 1024;
}

void BM_HeadlessPlayThrough(benchmark::State& state) { playThrough(state, 0); }
BENCHMARK(BM_HeadlessPlayThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// At 1× and 2× (the argument); run the 2× one alone (--benchmark_filter=Rendered.*/2) for its process peak.
void BM_RenderedPlayThrough(benchmark::State& state) { playThrough(state, double(state.range(0))); }
BENCHMARK(BM_RenderedPlayThrough)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

double heapMB() { return double(mallinfo2().uordblks) / (1 << 20); }

void BM_SoakPlayThroughs(benchmark::State& state) {
    benchgame::gameArt();
    constexpr int kWarm = 40, kTotal = 140;
    double warmMB = 0, endMB = 0;
    size_t logLines = 0;
    for (auto _ : state) {
        GameRun run;
        int played = 0;
        bool ended = false;
        for (long i = 0; i < 10000L * kTotal && played < kTotal; ++i) {
            run.runtime.advanceFrames(1);
            if (run.mainFrame() == END_FRAME) ended = true;
            if (!ended || run.mainFrame() != TITLE_FRAME) continue;
            ended = false;
            if (++played == kWarm) warmMB = heapMB();
        }
        if (played < kTotal) state.SkipWithError("the bot stopped replaying");
        endMB = heapMB();
        logLines = run.runtime.log().lines().size();
    }
    state.counters["heapMBAt40"] = warmMB;
    state.counters["heapMBAt140"] = endMB;
    state.counters["growthKBPerPlay"] = (endMB - warmMB) * 1024 / (kTotal - kWarm);
    state.counters["logLinesKept"] = double(logLines);
}
BENCHMARK(BM_SoakPlayThroughs)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
