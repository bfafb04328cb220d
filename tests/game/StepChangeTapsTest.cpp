#include "GameMain.h"
#include "game/support/GameArt.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using test::GameArt;

namespace {

// How many times the step of that index started.
int started(GameArt& art, int index) {
    const std::string line = "[currentStep:] " + std::to_string(index);
    int count = 0;
    for (const auto& logged : art.runtime.log().lines())
        count += logged == line;
    return count;
}

} // namespace

// The new step takes taps as soon as it shows: the white fade of a step change covers the stage for a second and
// a half but catches nothing. A double tap on the end step's replay starts one replay, and the title that follows
// takes the very next tap on play.
TEST(StepChangeTapsTest, TapsRightAfterAStepChangeReachTheNewStepAndDoubleTapsAdvanceOnce) {
    GameArt art;
    art.start();
    ASSERT_TRUE(art.reachGame());
    ASSERT_EQ(started(art, 0), 1);
    art.runtime.click(test::PLAY_X, test::PLAY_Y); // the title's fade has only begun
    EXPECT_EQ(started(art, 1), 1);

    API::eventListener().send(GameType::SKIP, 19);
    art.runtime.advanceFrames(1);
    ASSERT_EQ(started(art, 19), 1);
    art.runtime.click(test::REPLAY_X, test::REPLAY_Y);
    art.runtime.click(test::REPLAY_X, test::REPLAY_Y);
    art.runtime.advanceFrames(1);
    EXPECT_EQ(started(art, 0), 2);
    art.runtime.click(test::PLAY_X, test::PLAY_Y);
    art.runtime.click(test::PLAY_X, test::PLAY_Y);
    EXPECT_EQ(started(art, 1), 2);
    EXPECT_EQ(started(art, 2), 0);
}
