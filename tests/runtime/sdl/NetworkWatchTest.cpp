#include "runtime/sdl/NetworkWatch.h"

#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"

#include <gtest/gtest.h>

#include <vector>

using rt::NetworkWatch;

// Without a system monitor the watch raises a few notices on a doubling pause, then stops for good.
TEST(NetworkWatchTest, FallbackRaisesABoundedNumberOfNoticesOnAGrowingPause) {
    rt::HeadlessRuntime run;
    std::vector<double> heard;
    run.app().addEventListener(rt::Event::NETWORK_CHANGE, [&](rt::Event&) { heard.push_back(run.getTimer()); });
    NetworkWatch watch(run, NetworkWatch::Source::Fallback);
    EXPECT_EQ(watch.source(), NetworkWatch::Source::Fallback);

    run.advanceTime(3 * 60 * 60 * 1000.0);
    std::vector<double> expected;
    for (double at = 0, pause = NetworkWatch::kFallbackFirstMs; expected.size() < NetworkWatch::kFallbackNotices;
         pause *= 2)
        expected.push_back(at += pause);
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(heard[i], expected[i], 1000.0 / 30) << i;
    EXPECT_EQ(watch.noticesRaised(), NetworkWatch::kFallbackNotices);
}

TEST(NetworkWatchTest, NothingIsRaisedOnceTheWatchIsGone) {
    rt::HeadlessRuntime run;
    int heard = 0;
    run.app().addEventListener(rt::Event::NETWORK_CHANGE, [&](rt::Event&) { ++heard; });
    { NetworkWatch watch(run, NetworkWatch::Source::Fallback); }
    // The system watch leaves its pump among the runtime's hooks; it must do nothing once the watch is gone.
    { NetworkWatch watch(run, NetworkWatch::Source::System); }
    run.advanceTime(60 * 60 * 1000.0);
    EXPECT_EQ(heard, 0);
}
