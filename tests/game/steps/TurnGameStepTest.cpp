#include "steps/TurnGameStep.h"

#include "game/support/GameArt.h"
#include "game/webgame/ShellArt.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;
using test::GameArt;

namespace {

// A run on the turn step at the index.
struct Turn {
    explicit Turn(int index) {
        art.start();
        EXPECT_TRUE(art.reachGame());
        API::eventListener().send(GameType::SKIP, index);
        art.waitForFade();
    }
    void tap(int choice) {
        rt::Point at = test::choiceCentre(choice);
        art.runtime.click(at.x, at.y);
    }
    GameArt art;
};

} // namespace

// A 41-frame scene without the label "step" pauses on index 20; s1..s5 keep it there, s0 plays it on, and at
// index 40 the step sends MID_LOADING, which the relay turns into the next step.
TEST(TurnGameStepTest, PausesInTheMiddleUntilS0AndEndsWithMidLoading) {
    Turn turn(1);
    test::BusLog bus{{GameType::MID_LOADING}};
    rt::MovieClip& movie = turn.art.movieMC();
    EXPECT_EQ(movie.currentFrame(), 21);
    EXPECT_FALSE(movie.isPlaying());
    EXPECT_EQ(turn.art.logCount("BaseTrun runMid"), 1);

    for (int k = 1; k <= 5; ++k)
        turn.tap(k);
    turn.art.runtime.advanceFrames(5);
    EXPECT_EQ(turn.art.logCount("BaseTrun __clickHandler"), 5);
    EXPECT_EQ(movie.currentFrame(), 21);

    turn.tap(0);
    EXPECT_TRUE(movie.isPlaying());
    turn.tap(1); // no choice listens any more
    EXPECT_EQ(turn.art.logCount("BaseTrun __clickHandler"), 6);
    turn.art.runtime.advanceFrames(19);
    EXPECT_TRUE(bus.lines.empty());
    turn.art.runtime.advanceFrames(1); // index 40, the last frame
    EXPECT_EQ(bus.lines, std::vector<std::string>{"MID_LOADING:null:-"});
    EXPECT_EQ(turn.art.main().currentFrame(), 3);
}

// The scene of index 4 carries "step" on frame 10 and only two choices.
TEST(TurnGameStepTest, PausesAtTheStepLabelAndLogsMissingChoices) {
    Turn turn(4);
    EXPECT_EQ(turn.art.movieMC().currentFrame(), 10);
    EXPECT_FALSE(turn.art.movieMC().isPlaying());
    EXPECT_FALSE(turn.art.runtime.log().contains("[BaseTurn],the has not the name:1"));
    for (int k = 2; k <= 5; ++k)
        EXPECT_TRUE(turn.art.runtime.log().contains("[BaseTurn],the has not the name:" + std::to_string(k)));
    turn.tap(0);
    EXPECT_TRUE(turn.art.movieMC().isPlaying());
}
