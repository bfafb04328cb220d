/*
 * Follows a loading screen from start() to its end: the inner clip runs to its last frame and
 * stops there, where the next button appears. A tap on the button takes the screen off the stage
 * and sends the event given to start().
 */
#include "webgame/commonLink/MidLoading.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// "loading_mc" runs 4 frames; the button "nextbtn" at (512, 500) comes on its last.
const char* kMidArt = R"(
  {"name": "Dots", "kind": "shape", "draw": [{"fill": "#3366FF", "circle": [0, 0, 10]}]},
  {"name": "Next", "kind": "sprite", "draw": [{"fill": "#33CC33", "rect": [-50, -25, 100, 50]}]},
  {"name": "LoadingDots", "kind": "clip", "frames": 4, "layers": [
     {"keys": [{"frame": 1, "symbol": "Dots"}]},
     {"keys": [{"frame": 4, "symbol": "Next", "name": "nextbtn", "x": 512, "y": 500}]}]},
  {"name": "MidLoading", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "LoadingDots", "name": "loading_mc"}]}]}
)";

TEST(MidLoadingTest, AfterItsAnimationTheNextButtonTakesItAwayAndSendsTheKeptEvent) {
    test::ShellArt art{kMidArt};
    test::BusLog bus{{GameType::NEXT_GAME}};
    auto mid = art.place<MidLoading>("MidLoading");
    ASSERT_TRUE(mid);
    auto* loading = mid->getChildByNameAs<rt::MovieClip>("loading_mc");
    art.runtime.advanceFrames(2);

    mid->start(0, "stay", GameType::NEXT_GAME);
    // start() puts the clip on frame 1 even though frames have already passed; three steps then
    // lead to frame 4.
    EXPECT_EQ(loading->currentFrame(), 1);
    art.runtime.advanceFrames(3);
    EXPECT_EQ(loading->currentFrame(), 4);
    art.runtime.advanceFrames(3);
    EXPECT_EQ(loading->currentFrame(), 4); // stopped on its last frame
    EXPECT_TRUE(bus.lines.empty());

    art.runtime.click(512, 500);
    EXPECT_EQ(mid->parent(), nullptr);
    // The 0 and "stay" handed to start() come back as the event's two values.
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"NEXT_GAME:0:stay"}));
}

} // namespace
