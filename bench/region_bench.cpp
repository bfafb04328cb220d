// Merging a frame's dirty rectangles into the few the renderer draws, with as many gathered as the region keeps
// before it takes their union (32): scattered small ones (every pair within the free slack of none, so the forced
// merges run) and clustered ones (many free merges). The figure is per merge; it is paid once per drawn frame.
#include "runtime/render/DirtyRegion.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<rt::Rectangle> rectangles(bool clustered) {
    std::mt19937 rng(7);
    std::vector<rt::Rectangle> rects;
    for (size_t i = 0; i < rt::DirtyRegion::kMaxGathered; ++i) {
        if (clustered)
            rects.push_back(
                {double(rng() % 6) * 60, double(rng() % 6) * 50, 40 + double(rng() % 40), 30 + double(rng() % 30)});
        else
            rects.push_back(
                {double(rng() % 1000), double(rng() % 660), 8 + double(rng() % 16), 8 + double(rng() % 16)});
    }
    return rects;
}

void merge(benchmark::State& state, bool clustered) {
    const auto rects = rectangles(clustered);
    for (auto _ : state) {
        rt::DirtyRegion region({0, 0, 1024, 680});
        for (const auto& r : rects)
            region.add(r);
        region.merge();
        benchmark::DoNotOptimize(region.rects().data());
    }
}

void BM_MergeScattered(benchmark::State& state) { merge(state, false); }
BENCHMARK(BM_MergeScattered)->Unit(benchmark::kMicrosecond);

void BM_MergeClustered(benchmark::State& state) { merge(state, true); }
BENCHMARK(BM_MergeClustered)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
