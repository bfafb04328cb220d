// Fitting texts to their fields, as the game does for every localized label and the privacy notice: the bold text
// is shrunk size by size until it fits the box in at most so many lines, each size broken at spaces one character
// at a time. Measured: a label that fits at once, a button label that must shrink, and a notice of three lines
// (the privacy bar's case), each from a fresh field; and the line count alone of the notice. The floor of one
// full-frame copy is measured in the same run.
#include "FloorReporter.h"

#include "localization/LocalizationQuil.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <memory>
#include <string>

namespace {

const std::string kNotice = "We use cookies and similar technologies to show ads that fit you and to learn how the "
                            "game is played. Tap to read our Privacy Policy.";

struct FitCase {
    const char* text;
    double width, height, size;
    int maxLines;
};

struct FitRun {
    rt::HeadlessRuntime runtime;
    game::LocalizationQuil loc;

    std::shared_ptr<rt::TextField> field(const FitCase& c) {
        auto field = rt::make<rt::TextField>();
        field->setBoxWidth(c.width);
        field->setBoxHeight(c.height);
        rt::TextFormat format;
        format.font = "_sans";
        format.size = c.size;
        field->setDefaultTextFormat(format);
        runtime.stage().addChild(field);
        return field;
    }
};

void fit(benchmark::State& state, const FitCase& c) {
    FitRun run;
    for (auto _ : state) {
        auto field = run.field(c);
        run.loc.writeInArea(field, c.text, c.maxLines, -1, false, false, true);
        benchmark::DoNotOptimize(field->getTextFormat().size);
        run.runtime.stage().removeChild(field.get());
    }
}

void BM_FitShortLabel(benchmark::State& state) { fit(state, {"Play", 200, 60, 30, 1}); }
BENCHMARK(BM_FitShortLabel)->Unit(benchmark::kMicrosecond);

void BM_FitShrinkingLabel(benchmark::State& state) { fit(state, {"Installieren", 120, 50, 40, 1}); }
BENCHMARK(BM_FitShrinkingLabel)->Unit(benchmark::kMicrosecond);

void BM_FitThreeLineNotice(benchmark::State& state) { fit(state, {kNotice.c_str(), 700, 90, 48, 3}); }
BENCHMARK(BM_FitThreeLineNotice)->Unit(benchmark::kMicrosecond);

void BM_CountNoticeLines(benchmark::State& state) {
    FitRun run;
    auto field = run.field({kNotice.c_str(), 700, 90, 24, 3});
    rt::TextFormat format = field->defaultTextFormat();
    for (auto _ : state) {
        field->setText(kNotice);
        benchmark::DoNotOptimize(run.loc.claclLen(*field, format));
    }
}
BENCHMARK(BM_CountNoticeLines)->Unit(benchmark::kMicrosecond);

BENCHMARK(benchfloor::BM_FloorMemcpy)->Name("BM_FloorMemcpy")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
