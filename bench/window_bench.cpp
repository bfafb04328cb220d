// The game in a real window (SdlWindow on the display of $DISPLAY, e.g. Xvfb): processor time of this process
// per frame (tick, render at the window's pixels, upload and present), on the title and during play, at
// 1024 x 680, 2048 x 1360 and 2400 x 1500 (the arguments). The window takes its usual way to the screen (the
// texture with an accelerated renderer, else the window's surface by dirty rectangles); the counter `texture`
// says which. The display server's own time is not counted. The floor is one 1024 x 680 copy in the same run.
// Without a display the window benchmarks are skipped.
#include "FloorReporter.h"
#include "GameRun.h"

#include "runtime/sdl/SdlWindow.h"

#include <cstdlib>
#include <ctime>
#include <memory>

using benchgame::GameRun;

namespace {

constexpr int TITLE_FRAME = 1;
constexpr int FETCH_FRAME = 3;
constexpr long MAX_FRAMES = 20000;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A window of the benchmark's size showing a game run, frame by frame as the runner shows it.
struct WindowRun {
    std::unique_ptr<rt::SdlWindow> window;

    explicit WindowRun(benchmark::State& state) {
        window = std::make_unique<rt::SdlWindow>(rt::SdlWindow::Options{});
        if (!window->resize(int(state.range(0)), int(state.range(1))))
            throw std::runtime_error("the window system did not give the window its size");
    }

    bool show(GameRun& run) {
        run.renderer.setOutputSize(window->outputWidth(), window->outputHeight());
        const bool drawn = run.frame();
        if (drawn) window->upload(run.renderer.surface(), run.renderer.lastDirtyRects());
        window->presentIfNeeded();
        return drawn;
    }
};

void timeWindowFrames(benchmark::State& state, GameRun& run) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    WindowRun shown(state);
    shown.show(run);
    long drawn = 0;
    const uint64_t filtered = run.renderer.filterCache().filterings();
    for (auto _ : state) {
        const double begin = processSeconds();
        drawn += shown.show(run);
        ++run.frames;
        state.SetIterationTime(processSeconds() - begin);
    }
    state.counters["drawnShare"] = double(drawn) / double(state.iterations());
    state.counters["texture"] = shown.window->usesTexture();
    // Filtered layers made per frame (0 when the filter cache serves every filtered object).
    state.counters["filterings"] =
        double(run.renderer.filterCache().filterings() - filtered) / double(state.iterations());
    state.counters["width"] = shown.window->outputWidth();
}

// The title screen, where little moves.
void BM_WindowTitle(benchmark::State& state) {
    GameRun run(false);
    run.playUntil([&] { return run.mainFrame() == TITLE_FRAME && run.root->countPlay() >= 1; }, MAX_FRAMES,
                  "the title");
    run.runtime.advanceFrames(30);
    timeWindowFrames(state, run);
}

// The bot playing from the first cupboard on.
void BM_WindowPlay(benchmark::State& state) {
    GameRun run;
    run.playUntil([&] { return run.mainFrame() == FETCH_FRAME; }, MAX_FRAMES, "the cupboard");
    timeWindowFrames(state, run);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1024, 680})->Args({2048, 1360})->Args({2400, 1500});
    b->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
}
BENCHMARK(BM_WindowTitle)->Apply(sizes);
BENCHMARK(BM_WindowPlay)->Apply(sizes);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> frames;
    for (const char* name : {"BM_WindowTitle", "BM_WindowPlay"})
        for (const char* size : {"1024/680", "2048/1360", "2400/1500"})
            frames.push_back(std::string(name) + "/" + size + "/iterations:300/manual_time");
    return benchfloor::runWithFloors(argc, argv, {{"BM_FloorMemcpy", "x memcpy"}}, frames);
}
