/*
 * Checks the white cover laid over the scene. Each start() adds one large square to the container
 * given to setStage, and the square fades and takes itself off after 1.5 seconds. The fixture puts
 * a single sprite in that container as the scene, so whatever lies above it is a fade, and the
 * tests move the runtime's clock by hand.
 */
#include "webgame/gameHelp/FadeScreenHelp.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct FadeScreenHelpTest : ::testing::Test {
    rt::HeadlessRuntime runtime;
    std::shared_ptr<rt::Sprite> root = rt::make<rt::Sprite>();

    void SetUp() override {
        runtime.stage().addChild(root);
        root->addChild(rt::make<rt::Sprite>()); // the scene below
        FadeScreenHelp::setStage(root.get());
    }
    // The scene sprite is left out, so this counts the fades still running.
    int squares() const { return root->numChildren() - 1; }
    rt::Shape* top() const { return dynamic_cast<rt::Shape*>(root->getChildAt(root->numChildren() - 1)); }
};

TEST_F(FadeScreenHelpTest, AWhiteSquareOverEverythingFadesOutInOneAndAHalfSeconds) {
    FadeScreenHelp().start();
    rt::Shape* square = top();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->alpha(), 1);
    rt::Rectangle bounds = square->getBounds(root.get());
    EXPECT_LE(bounds.x, -5000);
    EXPECT_LE(bounds.y, -5000);
    EXPECT_GE(bounds.x + bounds.width, 5000);
    EXPECT_GE(bounds.y + bounds.height, 5000);
    EXPECT_TRUE(square->hitTestLocal({0, 0}));

    // Eased out: at half time most of the white has gone (linear would leave half).
    runtime.advanceTime(750);
    EXPECT_GT(square->alpha(), 0.2);
    EXPECT_LT(square->alpha(), 0.3);

    // 1450 ms is just short of the end, and 1550 ms just past it.
    runtime.advanceTime(700);
    EXPECT_EQ(squares(), 1);
    runtime.advanceTime(100);
    EXPECT_EQ(squares(), 0);
}

TEST_F(FadeScreenHelpTest, QuickStepChangesFadeTogetherEachRemovingItself) {
    FadeScreenHelp().start();
    runtime.advanceTime(1000);
    FadeScreenHelp().start();
    EXPECT_EQ(squares(), 2);
    // 1600 ms after its start the first fade is gone, and the second is at 600 of 1500 ms.
    runtime.advanceTime(600);
    ASSERT_EQ(squares(), 1);
    EXPECT_GT(top()->alpha(), 0.3); // the second fade, 0.6 s in
    runtime.advanceTime(1000);
    EXPECT_EQ(squares(), 0);
}

TEST_F(FadeScreenHelpTest, WithoutAContainerNothingIsDrawn) {
    FadeScreenHelp::setStage(nullptr);
    FadeScreenHelp().start();
    EXPECT_EQ(squares(), 0);
    EXPECT_EQ(FadeScreenHelp::stage(), nullptr);
}

} // namespace
