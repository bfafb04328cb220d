#include "runtime/core/RunLoop.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// The loop alone, without the display or input parts: a tick runs what the layers attached, in the phase order, and
// ends its updates with the update-end handler; an exception out of the advance phase skips enter frame only.
TEST(RunLoop, ATickRunsTheAttachedWorkInPhaseOrder) {
    rt::RunLoop* before = rt::RunLoop::current();
    for (bool advanceThrows : {false, true}) {
        SCOPED_TRACE(advanceThrows ? "advance throws" : "advance returns");
        rt::RunLoop loop(rt::RunLoop::Options{});
        EXPECT_EQ(rt::RunLoop::current(), &loop);
        std::vector<std::string> seen;
        loop.setPhaseHandler(rt::FramePhase::Advance, [&] {
            seen.push_back("advance");
            if (advanceThrows) throw std::runtime_error("advance failed");
        });
        loop.addFrameHook([&] { seen.push_back("hook"); });
        loop.setPhaseHandler(rt::FramePhase::EnterFrame, [&] { seen.push_back("enter"); });
        loop.setPhaseHandler(rt::FramePhase::ExitFrame, [&] { seen.push_back("exit"); });
        loop.setRenderHook([&] { seen.push_back("render"); });
        loop.setUpdateEndHandler([&] { seen.push_back("end"); });
        loop.advanceTo(loop.nextTickTime());
        std::vector<std::string> expected = {"end", "advance", "hook", "enter", "end", "exit", "end", "render"};
        if (advanceThrows) expected = {"end", "advance", "end", "exit", "end", "render"};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(loop.tickCount(), 1u);
    }
    EXPECT_EQ(rt::RunLoop::current(), before);
}

// The stage's frame rate is the loop's: changing it changes the interval from the next tick on.
TEST(RunLoop, TheStagesFrameRateSetsTheTickInterval) {
    rt::HeadlessRuntime runtime;
    runtime.stage().setFrameRate(10);
    runtime.stage().setFrameRate(0); // ignored
    EXPECT_EQ(runtime.stage().frameRate(), 10);
    runtime.advanceTime(1000); // ticks at 33.3 ms (due before the change), then every 100 ms
    EXPECT_EQ(runtime.tickCount(), 10u);
}
