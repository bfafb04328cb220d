/*
 * Runs the same checks on both ways of arming a drop, FetchGoodIndexHelp and
 * CookUtils::FetchAndPutDown, so that the two keep the same rules for hits, misses, repeated lifts
 * and the end handler. Each case builds its own DropScene, arms it, which plays the step clip onto
 * frame 2, and then carries the good with pointer events. Results are read from the good's place
 * and visibility, the PROGRESS_STEP count and the step clip's frame.
 */
#include "game/gameUtils/bigCooking/fetchGood/DropScene.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::DropKind;
using game::test::DropScene;

namespace {

const DropKind kKinds[] = {DropKind::IndexHelp, DropKind::PutDown};

// The drop box of the target at (300, 200), 100 x 50: open at the left and top edges, closed at the right and
// bottom ones.
TEST(SingleGoodDropTest, TheBoxCountsItsRightAndBottomEdgesButNotItsLeftAndTop) {
    struct Case {
        double localX, localY;
        bool drop;
    };
    // Positions are in the target's own units. What is tested is the good's origin, not its 40 x
    // 40 drawing: at (101, 25) the good still overlaps the target, yet it misses by one unit.
    const Case cases[] = {{0, 25, false}, {50, 0, false},   {100, 50, true}, {1, 1, true},
                          {50, 25, true}, {101, 25, false}, {50, 51, false}, {-10, 25, false}};
    for (DropKind kind : kKinds) {
        for (const Case& c : cases) {
            DropScene scene;
            scene.arm(kind);
            ASSERT_EQ(scene.stepMC->currentFrame(), 2);
            ASSERT_FALSE(scene.stepMC->isPlaying());
            scene.carryTo(300 + c.localX, 200 + c.localY);
            std::string what =
                std::string(test::kindName(kind)) + " at " + std::to_string(c.localX) + "," + std::to_string(c.localY);
            EXPECT_EQ(scene.good->visible(), !c.drop) << what;
            EXPECT_EQ(scene.progress, c.drop ? 1 : 0) << what;
            scene.rt.advanceFrames(1);
            EXPECT_EQ(scene.stepMC->currentFrame(), c.drop ? 3 : 2) << what; // the step clip plays on after a drop
        }
    }
}

TEST(SingleGoodDropTest, AMissPutsTheGoodBackAndItCanBeCarriedAgain) {
    for (DropKind kind : kKinds) {
        DropScene scene;
        scene.arm(kind);
        // The good starts at index 2 of 6 children, above the bowl and the shadow; the lift takes
        // it to 5, and the miss must give back 2.
        int index = scene.goodIndex();
        scene.rt.press(100, 100);
        EXPECT_EQ(scene.goodIndex(), scene.stepMC->numChildren() - 1) << test::kindName(kind); // lifted to the top
        EXPECT_FALSE(scene.shadow->visible());
        scene.rt.move(250, 150);
        EXPECT_EQ(scene.good->x(), 250); // the origin on the pointer
        EXPECT_EQ(scene.good->y(), 150);
        scene.rt.release(250, 150);
        EXPECT_EQ(scene.good->x(), 100);
        EXPECT_EQ(scene.good->y(), 100);
        EXPECT_EQ(scene.goodIndex(), index);
        EXPECT_TRUE(scene.shadow->visible());
        EXPECT_TRUE(scene.good->mouseEnabled());
        EXPECT_FALSE(scene.good->mouseChildren()); // only the good itself takes presses again
        scene.rt.move(10, 10);
        EXPECT_EQ(scene.good->x(), 100); // no longer following
        scene.carryTo(350, 225);
        EXPECT_FALSE(scene.good->visible()) << test::kindName(kind);
        EXPECT_EQ(scene.progress, 1);
    }
}

TEST(SingleGoodDropTest, ADeliveredGoodIgnoresPresses) {
    for (DropKind kind : kKinds) {
        DropScene scene;
        scene.arm(kind);
        scene.carryTo(350, 225);
        scene.good->setVisible(true); // were it shown again, it still could not be lifted
        scene.carryTo(350, 225);
        EXPECT_EQ(scene.progress, 1) << test::kindName(kind);
        // Pressed without carryTo, to look at the good while the button is still down: it must
        // stay at x 100.
        scene.rt.press(100, 100);
        scene.rt.move(200, 300);
        EXPECT_EQ(scene.good->x(), 100);
        scene.rt.release(200, 300);
    }
}

TEST(SingleGoodDropTest, AnEndHandlerRunsOnceInsteadOfPlayingTheClip) {
    for (DropKind kind : kKinds) {
        DropScene scene;
        int runs = 0;
        auto handler = HandlerAction::make([&runs] { ++runs; });
        scene.arm(kind, handler);
        scene.carryTo(350, 225);
        EXPECT_EQ(runs, 1) << test::kindName(kind);
        handler->excute(); // disposed after its run
        EXPECT_EQ(runs, 1);
        // A clip playing on would have left frame 2 by now. The handler takes the place of playing
        // on, but the progress step is still sent.
        scene.rt.advanceFrames(2);
        EXPECT_EQ(scene.stepMC->currentFrame(), 2);
        EXPECT_EQ(scene.progress, 1);
    }
}

} // namespace
