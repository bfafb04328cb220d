// The game as a process: `pizza-chef` (the runner built beside this program, app/pizza-chef/pizza-chef) spawned
// and waited for, its wall time and peak resident memory read from the kernel (wait4's rusage).
// - BM_StartupToFirstFrame: `--headless --frames 1 --screenshot FILE`, i.e. process start, art loaded, root made,
//   one frame ticked, drawn and written as PNG, process gone: an upper bound of the start-up to the first drawn
//   frame (it includes the PNG encoding and the exit).
// - BM_StartupFirstTick: `--headless --frames 1` without a screenshot (nothing is drawn).
// - BM_PlayThroughPeakMemory: `--headless --autoplay --frames N` with N enough for the bot to play all twenty
//   steps and come back to the title; the counter peakMB is the largest resident set of the process.
// - The phases of the start-up, in this process (warm: the shared libraries are loaded once): BM_LoadArt, the art
//   library read from assets/ (Library::load) and freed, in wall time (the symbol files are read on worker
//   threads, as many as the processors the benchmark may use); BM_FirstFrame, the root symbol made on a fresh headless
//   stage, one frame ticked and drawn; BM_WriteFirstFrame, the screenshot's PNG encoding.
// A one-frame copy floor is measured in the same run, as in the other frame benchmarks.
#include "FloorReporter.h"
#include "GameRun.h"

#include "GameSetup.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Frames of one play-through by the bot (BM_HeadlessPlayThrough counts about 6,000), with room to spare.
constexpr int PLAY_THROUGH_FRAMES = 7000;

std::filesystem::path runnerPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "app" / "pizza-chef" / "pizza-chef";
}

// What the kernel says of a finished runner: its peak resident set and the processor time it used.
struct Usage {
    long peakKb = 0;
    double cpuSeconds = 0;
};

// Runs the runner with the arguments and the scratch storage folder.
Usage runRunner(std::vector<std::string> args, const std::filesystem::path& scratch) {
    const std::string program = runnerPath().string();
    args.insert(args.begin(), program);
    args.push_back("--storage");
    args.push_back(scratch.string());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {usage.ru_maxrss, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The peak resident set (MB) over the iterations, and the mean processor time (ms) of one run: on a busy machine
// the wall time also counts the waits for the core, the processor time does not.
void report(benchmark::State& state, long peakKb, double cpuSeconds) {
    state.counters["peakMB"] = double(peakKb) / 1024;
    state.counters["cpuMs"] = cpuSeconds * 1e3 / double(state.iterations());
}

struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pizza-startup-bench-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void BM_StartupToFirstFrame(benchmark::State& state) {
    Scratch scratch;
    const std::string shot = (scratch.path / "first.png").string();
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        Usage usage = runRunner({"--headless", "--frames", "1", "--screenshot", shot}, scratch.path);
        peak = std::max(peak, usage.peakKb);
        cpu += usage.cpuSeconds;
    }
    report(state, peak, cpu);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// `--headless --frames 1` alone: process start, art loaded, root made, one frame ticked, process gone (a headless
// run draws only when a picture is asked for).
void BM_StartupFirstTick(benchmark::State& state) {
    Scratch scratch;
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        Usage usage = runRunner({"--headless", "--frames", "1"}, scratch.path);
        peak = std::max(peak, usage.peakKb);
        cpu += usage.cpuSeconds;
    }
    report(state, peak, cpu);
}
BENCHMARK(BM_StartupFirstTick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayThroughPeakMemory(benchmark::State& state) {
    Scratch scratch;
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        Usage usage =
            runRunner({"--headless", "--autoplay", "--frames", std::to_string(PLAY_THROUGH_FRAMES)}, scratch.path);
        peak = std::max(peak, usage.peakKb);
        cpu += usage.cpuSeconds;
    }
    report(state, peak, cpu);
}
BENCHMARK(BM_PlayThroughPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_LoadArt(benchmark::State& state) {
    const auto assets = std::filesystem::path(PIZZA_SOURCE_DIR) / "assets";
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::Library::load(assets));
}
BENCHMARK(BM_LoadArt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstFrame(benchmark::State& state) {
    benchgame::gameArt();
    for (auto _ : state) {
        benchgame::GameRun run(false);
        run.frame();
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void BM_WriteFirstFrame(benchmark::State& state) {
    benchgame::GameRun run(false);
    run.frame();
    Scratch scratch;
    const std::string shot = (scratch.path / "first.png").string();
    for (auto _ : state)
        run.renderer.writePNG(shot);
}
BENCHMARK(BM_WriteFirstFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchfloor::runWithFloors(argc, argv, {{"BM_FloorMemcpy", "x memcpy"}},
                                     {"BM_StartupToFirstFrame/real_time", "BM_StartupFirstTick/real_time",
                                      "BM_LoadArt/real_time", "BM_FirstFrame", "BM_WriteFirstFrame"});
}
