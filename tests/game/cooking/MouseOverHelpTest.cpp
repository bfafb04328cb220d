#include "cooking/MouseOverHelp.h"

#include "game/cooking/CookingArt.h"

#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace {

// A container at (50, 0) holding a round bowl (radius 100 around (250, 250) in the container) and a hand.
struct MouseOverHelpTest : ::testing::Test {
    rt::HeadlessRuntime rt;
    std::shared_ptr<rt::Sprite> container = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> bowl = test::circleSprite("bowl", 250, 250, 100);
    std::shared_ptr<rt::Sprite> hands = test::rectSprite("hands", 0, 0, {-10, -10, 20, 20});
    std::shared_ptr<MouseOverHelp> help = rt::make<MouseOverHelp>();
    std::vector<std::string> trace;

    void SetUp() override {
        container->setX(50);
        container->addChild(bowl);
        container->addChild(hands);
        rt.stage().addChild(container);
        help->setBindChangeFun([this] { trace.push_back("changeHandler"); });
        help->setCompleteFun([this] { trace.push_back("completeHandler"); });
        help->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { trace.push_back("change"); });
        help->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { trace.push_back("complete"); });
    }
    // Moves the pointer to a stage point, then lets one frame tick pass.
    void rubTo(double x, double y) {
        rt.move(x, y);
        rt.advanceFrames(1);
    }
    int changes() const { return static_cast<int>(std::count(trace.begin(), trace.end(), "change")); }
};

TEST_F(MouseOverHelpTest, AStrokeNeedsTwoTicksInARowOverTheTarget) {
    help->setData(*container);
    EXPECT_TRUE(rt.pointer().cursorHidden());
    EXPECT_FALSE(hands->mouseEnabled());
    rubTo(20, 20);   // outside the bowl
    rubTo(300, 300); // a long jump onto the bowl: the first tick over it only sets the start
    EXPECT_EQ(changes(), 0);
    EXPECT_EQ(hands->x(), 250); // the hand follows the pointer by its origin, in the container
    rubTo(300, 309);            // less than the fire distance
    EXPECT_EQ(changes(), 0);
    rubTo(300, 320);
    EXPECT_EQ(changes(), 1);
    rubTo(20, 20); // off the bowl for one tick breaks the run
    rubTo(300, 300);
    EXPECT_EQ(changes(), 1);
    rubTo(320, 300);
    EXPECT_EQ(changes(), 2);
    EXPECT_EQ(help->fireIndex(), 2);
}

TEST_F(MouseOverHelpTest, TheTotalCompletesOnceAfterTheLastChangeWithHandlersFirst) {
    help->setFireTotal(3.9); // the fraction is cut
    help->setData(*container);
    rubTo(300, 200);
    for (int i = 1; i <= 3; ++i)
        rubTo(300, 200 + 20 * i);
    EXPECT_EQ(trace, (std::vector<std::string>{"changeHandler", "change", "changeHandler", "change", "changeHandler",
                                               "change", "completeHandler", "complete"}));
    EXPECT_FALSE(rt.pointer().cursorHidden());
    rubTo(260, 260);
    EXPECT_EQ(hands->x(), 250); // let go at completion: the hand stays where the last stroke left it
    EXPECT_EQ(hands->y(), 260);
    // Moved again by code, the hand would stroke on, but the total is never reached a second time.
    for (int i = 1; i <= 3; ++i) {
        hands->setY(260 - 20 * i);
        rt.advanceFrames(1);
    }
    EXPECT_EQ(changes(), 6);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "complete"), 1);
}

TEST_F(MouseOverHelpTest, ATotalOfZeroOrLessIsNeverReached) {
    for (double total : {0.0, -2.0}) {
        trace.clear();
        auto endless = rt::make<MouseOverHelp>();
        endless->setFireTotal(total);
        endless->setCompleteFun([this] { trace.push_back("completeHandler"); });
        endless->setDataByMC(*container, *bowl, *hands);
        rubTo(300, 300);
        for (int i = 1; i <= 5; ++i)
            rubTo(300, 300 + (i % 2) * 20);
        EXPECT_EQ(endless->fireIndex(), 5) << total;
        EXPECT_TRUE(trace.empty()) << total;
        endless->dispose();
    }
}

TEST_F(MouseOverHelpTest, DisposeShowsThePointerAndStopsCountingButKeepsTheDrag) {
    help->setFireDistance(5);
    help->setData(*container, "bowl", "hands");
    rubTo(300, 300);
    rubTo(306, 300);
    EXPECT_EQ(changes(), 1);
    help->dispose();
    EXPECT_FALSE(rt.pointer().cursorHidden());
    rubTo(330, 300);
    rubTo(360, 300);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(hands->x(), 310); // still following the pointer
    EXPECT_FALSE(hands->mouseEnabled());
}

} // namespace
