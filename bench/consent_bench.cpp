// The consent popups' saves: BM_ConsentDescriptionSaves/N parses a description whose start commands hold N
// "save=" commands and delivers what the parse queued, on a store in a temporary folder (each write replaces the
// file and syncs it). One iteration is one parse and its writes; the cost of 7,000 saves against one shows
// whether saves are gathered into one write.
#include "privacy/CtrlEU.h"
#include "privacy/PopupElementFactory.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

void BM_ConsentDescriptionSaves(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("pizza-consent-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string description = "onStart:' int_iba=0;";
    for (int64_t i = 0; i < state.range(0); ++i)
        description += " save=;";
    description += "'";
    rt::HeadlessRuntime runtime;
    runtime.singleton<rt::Directories>().setRoot(folder);
    auto ctrl = game::CtrlEU::make(std::make_shared<game::PopupElementFactory>(), game::PrivacyPolicy::INS());
    for (auto _ : state) {
        ctrl->parse(description);
        runtime.advanceTime(1);
    }
    ctrl.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ConsentDescriptionSaves)->Arg(1)->Arg(7000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
