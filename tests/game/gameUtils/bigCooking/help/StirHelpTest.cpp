#include "gameUtils/bigCooking/help/StirHelp.h"

#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/commonLink/FireChildProgressBar.h"

#include "game/cooking/CookingArt.h"
#include "game/webgame/SoundArt.h"

#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"
#include "runtime/sound/SoundMixer.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A step clip of three frames ("step6" on frame 2) at (20, 10) on the stage, holding a hand clip "hands" of five
// frames at (50, 50), the bar "pb" and a "bindMC" of 80 frames. The free rectangle covers (0, 0)-(800, 600) of
// the clip, the stir rectangle (300, 200)-(400, 260). The mixing sound lasts 5 s.
struct StirHelpTest : ::testing::Test {
    rt::HeadlessRuntime rt;
    test::SoundArt art{{{MusicNameDefined::MIX_MUSIC, 5000}}};
    std::shared_ptr<rt::MovieClip> stepMC = test::emptyClip("stepMC", 3, {{"step6", 2}});
    std::shared_ptr<rt::MovieClip> hands = test::emptyClip("hands", 5);
    std::shared_ptr<FireChildProgressBar> pb = rt::make<FireChildProgressBar>();
    std::shared_ptr<rt::MovieClip> bindMC = test::emptyClip("bindMC", 80);
    std::shared_ptr<StirHelp> stir = rt::make<StirHelp>();
    const rt::Rectangle freeRect{0, 0, 800, 600};
    const rt::Rectangle stirRect{300, 200, 100, 60};
    int callbacks = 0;

    void SetUp() override {
        pb->setName("pb");
        pb->addChild(test::rectSprite("maskContent", 0, 0, {0, 0, 100, 10}));
        hands->setX(50);
        hands->setY(50);
        stepMC->setX(20);
        stepMC->setY(10);
        for (const auto& child : std::vector<std::shared_ptr<rt::DisplayObject>>{pb, bindMC, hands})
            stepMC->addChild(child);
        rt.stage().addChild(stepMC);
    }
    // Moves the pointer to a point of the step clip and lets one frame tick pass.
    void at(double x, double y) {
        rt.move(x + 20, y + 10);
        rt.advanceFrames(1);
    }
    // Pointer moves inside the stir rectangle, one per tick, between (310, 210) and (330, 210): each to the point
    // that the hand is not on.
    void stirMoves(int n) {
        for (int i = 0; i < n; ++i)
            at(hands->x() == 330 ? 310 : 330, 210);
    }
    void start(int total, bool withMusic = true, bool withCallback = true) {
        std::function<void()> callback;
        if (withCallback) callback = [this] { ++callbacks; };
        stir->setData(*stepMC, freeRect, stirRect, "pb", callback, total, withMusic);
    }
    MusicController& music() { return MusicController::getInstance(); }
    size_t playing() { return rt::SoundMixer::current().playingCount(); }
};

TEST_F(StirHelpTest, SeventyCountedMovesFillTheBarAndCallBackOnce) {
    bindMC->gotoAndPlay(5);
    start(70);
    EXPECT_FALSE(stepMC->isPlaying());
    EXPECT_TRUE(rt.pointer().cursorHidden());
    EXPECT_EQ(pb->total(), 70);
    EXPECT_EQ(pb->getChildByName("maskContent")->scaleX(), 0);
    EXPECT_EQ(bindMC->currentFrame(), 1);
    EXPECT_FALSE(bindMC->isPlaying());
    at(100, 100); // free mode: the hand follows, nothing counts
    EXPECT_FALSE(stir->isIn());
    EXPECT_EQ(hands->x(), 100);
    EXPECT_FALSE(hands->isPlaying());
    at(310, 210); // entering: the hand's jump from (100, 100) counts
    EXPECT_TRUE(stir->isIn());
    EXPECT_TRUE(hands->isPlaying());
    EXPECT_EQ(pb->currentValue(), 1);
    stirMoves(68);
    EXPECT_EQ(pb->currentValue(), 69);
    EXPECT_EQ(callbacks, 0);
    stirMoves(1);
    EXPECT_EQ(pb->currentValue(), 70);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(bindMC->currentFrame(), 71);
    EXPECT_FALSE(rt.pointer().cursorHidden());
    EXPECT_FALSE(stepMC->isPlaying()); // the callback, not the clip, goes on
    double handX = hands->x();
    stirMoves(4);
    EXPECT_EQ(hands->x(), handX); // let go
    EXPECT_EQ(pb->currentValue(), 70);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(StirHelpTest, WithoutACallbackTheStepClipPlaysOn) {
    start(3, true, false);
    at(100, 100);
    at(310, 210);
    stirMoves(1);
    EXPECT_FALSE(stepMC->isPlaying());
    stirMoves(1);
    EXPECT_TRUE(stepMC->isPlaying());
}

// The helper starts in stirring mode with the hand still: a pointer that stays in the stir rectangle moves
// nothing until it has been in the free rectangle once, and a still pointer makes no progress.
TEST_F(StirHelpTest, NoProgressBeforeTheFreeRectangleNorWhileStill) {
    start(70);
    at(310, 210);
    stirMoves(5);
    EXPECT_EQ(hands->x(), 50);
    EXPECT_EQ(pb->currentValue(), 0);
    at(100, 100);
    at(310, 210);
    EXPECT_EQ(pb->currentValue(), 1);
    for (int i = 0; i < 5; ++i)
        at(310, 210);
    EXPECT_EQ(pb->currentValue(), 1);
}

TEST_F(StirHelpTest, TheMixingSoundPlaysWhileStirringAndPausesInFreeMode) {
    start(70);
    at(100, 100);
    EXPECT_FALSE(music().isActive(MusicNameDefined::MIX_MUSIC));
    at(310, 210);
    EXPECT_TRUE(music().isActive(MusicNameDefined::MIX_MUSIC));
    EXPECT_EQ(playing(), 1u);
    at(100, 100);
    EXPECT_TRUE(music().isActive(MusicNameDefined::MIX_MUSIC));
    EXPECT_EQ(playing(), 0u); // paused
    at(330, 210);             // 20 units from where the hand last stirred
    EXPECT_EQ(pb->currentValue(), 2);
    EXPECT_EQ(playing(), 1u); // resumed
    for (int i = 0; i < 5; ++i)
        at(330, 210);
    EXPECT_EQ(playing(), 1u); // holding still does not pause it
    stirMoves(68);
    EXPECT_FALSE(music().isActive(MusicNameDefined::MIX_MUSIC));
    EXPECT_EQ(playing(), 0u);
}

TEST_F(StirHelpTest, WithoutMusicNothingIsStartedOrPausedButTheEndStopsIt) {
    start(70, false);
    at(100, 100);
    stirMoves(10);
    EXPECT_FALSE(music().isActive(MusicNameDefined::MIX_MUSIC));
    music().playSound(MusicNameDefined::MIX_MUSIC, 3); // a mixing sound played by someone else
    at(100, 100);
    EXPECT_EQ(playing(), 1u);
    stirMoves(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(music().isActive(MusicNameDefined::MIX_MUSIC));
    EXPECT_EQ(playing(), 0u);
}

// Between two disjoint rectangles the hand rests at the edge of the bounds it had last.
TEST_F(StirHelpTest, InTheGapTheHandRestsAtTheEdgeOfTheLastBounds) {
    stir->setData(
        *stepMC, {0, 0, 200, 200}, {400, 300, 100, 60}, "pb", [this] { ++callbacks; }, 70);
    at(100, 100);
    at(300, 250);
    EXPECT_TRUE(rt.log().contains("在另外的地方了喽"));
    EXPECT_FALSE(stir->isIn());
    EXPECT_EQ(hands->x(), 200);
    EXPECT_EQ(hands->y(), 200);
    at(410, 310);
    EXPECT_EQ(pb->currentValue(), 1);
    at(600, 450);
    EXPECT_TRUE(stir->isIn());
    EXPECT_EQ(hands->x(), 500);
    EXPECT_EQ(hands->y(), 360);
}

// Two stirs of one step share the bar: the second starts from an empty count and needs its full total.
TEST_F(StirHelpTest, ASecondStirOnTheSameBarStartsFromZero) {
    start(3);
    at(100, 100);
    stirMoves(3);
    ASSERT_EQ(callbacks, 1);
    auto second = rt::make<StirHelp>();
    second->setData(
        *stepMC, freeRect, stirRect, "pb", [this] { ++callbacks; }, 4);
    EXPECT_EQ(pb->currentValue(), 0);
    at(100, 100);
    at(310, 210); // the first stir left the hand at (330, 210)
    stirMoves(2);
    EXPECT_EQ(pb->currentValue(), 3);
    EXPECT_EQ(callbacks, 1);
    stirMoves(1);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(StirHelpTest, ALabelHookStartsItWhenTheClipGetsThere) {
    rt::make<StirHelp>()->setLabelData(
        *stepMC, "step6", freeRect, stirRect, "pb", [this] { ++callbacks; }, 2);
    EXPECT_FALSE(rt.pointer().cursorHidden());
    rt.advanceFrames(1);
    EXPECT_EQ(stepMC->currentFrame(), 2);
    EXPECT_FALSE(stepMC->isPlaying());
    EXPECT_TRUE(rt.pointer().cursorHidden());
    at(100, 100);
    at(310, 210);
    stirMoves(1);
    EXPECT_EQ(callbacks, 1);
}

} // namespace
