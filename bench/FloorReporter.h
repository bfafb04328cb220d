#pragma once

// The floor every frame benchmark is read against, and the console report that prints each frame's median as a
// ratio to that floor and as a share of the 33 ms frame of 30 fps. Benchmarks register BM_FloorMemcpy in their own
// program, so the floor is measured in the same run (same machine state, same core) as the frames.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchfloor {

constexpr int kWidth = 1024, kHeight = 680;
// One frame of 30 fps, in microseconds.
constexpr double kFrameMicros = 1e6 / 30;

// One full-frame image copy of 1024 x 680 ARGB: no frame can cost less.
inline void BM_FloorMemcpy(benchmark::State& state) {
    std::vector<unsigned char> from(size_t(kWidth) * kHeight * 4, 0x7F), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}

// The console table as usual, remembering each benchmark's time (the median when repeated) for the summary.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    // The floors to divide by, by benchmark name and column title.
    explicit FloorReporter(std::vector<std::pair<std::string, std::string>> floors)
        : ConsoleReporter(OO_Tabular), m_floors(std::move(floors)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                remember(run.run_name.str(), run.GetAdjustedRealTime(), run.time_unit);
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                remember(run.benchmark_name(), run.GetAdjustedRealTime(), run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the frames given (those that ran) against the floors and the 33 ms frame.
    void printRatios(const std::vector<std::string>& frames) const {
        std::vector<double> floors;
        for (const auto& [name, title] : m_floors)
            floors.push_back(micros(name));
        for (double floor : floors)
            if (floor <= 0) return;
        std::printf("\n%-40s %12s", "frame (median)", "us");
        for (const auto& floor : m_floors)
            std::printf(" %12s", floor.second.c_str());
        std::printf(" %12s\n", "of 33 ms");
        for (const std::string& name : frames) {
            const double t = micros(name);
            if (t <= 0) continue;
            std::printf("%-40s %12.1f", name.c_str(), t);
            for (double floor : floors)
                std::printf(" %12.2f", t / floor);
            std::printf(" %11.2f%%\n", 100 * t / kFrameMicros);
        }
    }

private:
    void remember(const std::string& name, double time, benchmark::TimeUnit unit) {
        m_micros[name] = time * 1e6 / benchmark::GetTimeUnitMultiplier(unit);
    }
    double micros(const std::string& name) const {
        auto it = m_micros.find(name);
        return it == m_micros.end() ? 0.0 : it->second;
    }

    std::vector<std::pair<std::string, std::string>> m_floors;
    std::map<std::string, double> m_micros;
};

// The main of a frame benchmark program: runs what the command line selects, then prints the ratios of the frames.
inline int runWithFloors(int argc, char** argv, std::vector<std::pair<std::string, std::string>> floors,
                         const std::vector<std::string>& frames) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FloorReporter reporter(std::move(floors));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(frames);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchfloor
