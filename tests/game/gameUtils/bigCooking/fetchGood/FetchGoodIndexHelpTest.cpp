#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"

#include "game/gameUtils/bigCooking/fetchGood/DropScene.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::DropKind;
using game::test::DropScene;

namespace {

// The first hint shows while the good waits, the second while it is carried; after every release the first
// shows again, a drop included, and the second is hidden.
TEST(FetchGoodIndexHelpTest, TheHintHandsFollowTheGood) {
    DropScene scene;
    scene.hint1->setVisible(false);
    scene.arm(DropKind::IndexHelp);
    EXPECT_TRUE(scene.hint1->visible());
    EXPECT_FALSE(scene.hint2->visible());
    for (double x : {200.0, 350.0}) { // a miss, then a drop
        scene.rt.press(100, 100);
        EXPECT_FALSE(scene.hint1->visible()) << x;
        EXPECT_TRUE(scene.hint2->visible()) << x;
        scene.rt.move(x, 225);
        scene.rt.release(x, 225);
        EXPECT_TRUE(scene.hint1->visible()) << x;
        EXPECT_FALSE(scene.hint2->visible()) << x;
    }
    EXPECT_FALSE(scene.good->visible());
    EXPECT_TRUE(scene.hands->visible()); // the "hands" hint belongs to the other helper
}

// The good may be given as an object and the frame as a zero-based index; art without hint hands is fine.
TEST(FetchGoodIndexHelpTest, TakesTheGoodAsAnObjectAndTheFrameAsAnIndex) {
    DropScene scene;
    scene.stepMC->removeChild(scene.hint1.get());
    scene.stepMC->removeChild(scene.hint2.get());
    scene.good->setName("other");
    rt::make<FetchGoodIndexHelp>()->setData(*scene.stepMC, 1, rt::Value(scene.good), "bowl");
    scene.rt.advanceFrames(1);
    EXPECT_FALSE(scene.stepMC->isPlaying());
    EXPECT_TRUE(scene.good->buttonMode());
    scene.carryTo(350, 225);
    EXPECT_EQ(scene.progress, 1);
    scene.rt.advanceFrames(1);
    EXPECT_EQ(scene.stepMC->currentFrame(), 3);
}

} // namespace
