#include "gameUtils/bigCooking/CookUtils.h"

#include "game/gameUtils/bigCooking/fetchGood/DropScene.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::DropKind;
using game::test::DropScene;

namespace {

// An "IndexBox" of four frames holding an "indexMC" of three, stopped on its frame 3 to begin with.
std::shared_ptr<rt::MovieClip> indexBox() {
    auto box = test::emptyClip("IndexBox", 4);
    box->addChild(test::emptyClip("indexMC", 3));
    box->gotoAndStop(3);
    return box;
}

TEST(CookUtilsTest, TheIndexBoxPlaysOnceWithItsInnerClipOnTheIndexFrame) {
    struct Case {
        bool inStepClip;
        int indexFrame;
    };
    for (Case c : {Case{true, 2}, Case{false, 2}, Case{true, 0}, Case{true, -1}}) {
        DropScene scene;
        auto box = indexBox();
        (c.inStepClip ? static_cast<rt::DisplayObjectContainer&>(*scene.stepMC) : *scene.root).addChild(box);
        auto* inner = box->getChildByNameAs<rt::MovieClip>("indexMC");
        scene.arm(DropKind::PutDown, nullptr, c.indexFrame);
        std::string what = std::to_string(c.inStepClip) + "/" + std::to_string(c.indexFrame);
        if (c.indexFrame <= 0) {
            EXPECT_EQ(box->currentFrame(), 3) << what; // no index box shown
            continue;
        }
        EXPECT_EQ(box->currentFrame(), 1) << what;
        EXPECT_TRUE(box->isPlaying());
        EXPECT_EQ(inner->currentFrame(), 2);
        scene.rt.advanceFrames(2);
        EXPECT_TRUE(box->isPlaying()) << what;
        scene.rt.advanceFrames(1);
        EXPECT_EQ(box->currentFrame(), 4) << what;
        EXPECT_FALSE(box->isPlaying()) << what;
        scene.rt.advanceFrames(5);
        EXPECT_EQ(box->currentFrame(), 4);
        EXPECT_EQ(inner->currentFrame(), 2);
        EXPECT_FALSE(inner->isPlaying());
    }
}

// The lifted good hides its shadow; the shadow comes back at every release, a drop included, while the "hands"
// hint stays hidden from the first lift on.
TEST(CookUtilsTest, TheShadowReturnsAfterADropAndTheHandsHintStaysHidden) {
    DropScene scene;
    scene.arm(DropKind::PutDown);
    EXPECT_TRUE(scene.good->buttonMode());
    scene.rt.press(100, 100);
    EXPECT_FALSE(scene.shadow->visible());
    EXPECT_FALSE(scene.hands->visible());
    scene.rt.release(100, 100); // a miss
    EXPECT_TRUE(scene.shadow->visible());
    EXPECT_FALSE(scene.hands->visible());
    scene.carryTo(350, 225);
    EXPECT_FALSE(scene.good->visible());
    EXPECT_TRUE(scene.shadow->visible());
    EXPECT_FALSE(scene.hands->visible());
    EXPECT_TRUE(scene.hint1->visible()); // the hint hands belong to the other helper
}

// Passing the hook's frame again arms the drop again (a step clip that plays on from its first frame).
TEST(CookUtilsTest, EachPassOverTheFrameArmsTheDropAgain) {
    DropScene scene;
    scene.arm(DropKind::PutDown);
    scene.carryTo(350, 225);
    scene.good->setVisible(true);
    scene.rt.advanceFrames(3); // frame 3, then frames 1 and 2 again
    EXPECT_EQ(scene.stepMC->currentFrame(), 2);
    EXPECT_FALSE(scene.stepMC->isPlaying());
    scene.carryTo(350, 225);
    EXPECT_EQ(scene.progress, 2);
}

} // namespace
