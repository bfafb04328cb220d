/*
 * Checks how CursorManager swaps the game's hand item for the system pointer over registered
 * controls, and how controls leave its static and dynamic registries. The fixture puts a square on
 * the stage as the control, and the tests move the pointer onto and off it by fixed coordinates,
 * then read the hand's visible flag and the pointer's state.
 */
#include "webgame/common/CursorManager.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/Mouse.h"
#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct CursorManagerTest : ::testing::Test {
    // Has to stay the first member: members are initialised in order of declaration, and square()
    // already uses the run's stage to make the control.
    rt::HeadlessRuntime runtime;
    CursorManager& cursors = CursorManager::getInstance();
    std::shared_ptr<rt::Sprite> control = square(100, 100);
    std::shared_ptr<rt::Shape> hand = rt::make<rt::Shape>();

    // Drawn from its own origin, so (x, y) is the top left corner: the control covers 100 to 150
    // both ways.
    std::shared_ptr<rt::Sprite> square(double x, double y) {
        auto s = rt::make<rt::Sprite>();
        s->graphics().beginFill(0xCC3300);
        s->graphics().drawRect(0, 0, 50, 50);
        s->setX(x);
        s->setY(y);
        runtime.stage().addChild(s);
        return s;
    }
    bool systemPointerShown() { return !runtime.pointer().cursorHidden(); }
    // Moves the pointer onto the control and off it again, noting the hand item and system pointer in between.
    std::pair<bool, bool> enterThenLeave() {
        // (120, 120) lies within the control, while (500, 500) is outside it and also outside the
        // second square that one test puts at (300, 300).
        runtime.move(120, 120);
        std::pair<bool, bool> inside{hand->visible(), systemPointerShown()};
        runtime.move(500, 500);
        return inside;
    }
};

TEST_F(CursorManagerTest, OverARegisteredControlTheSystemPointerReplacesTheHand) {
    cursors.addHandsItem(hand);
    // With the pointer hidden beforehand, its showing over the control can only come from the
    // manager.
    rt::Mouse::hide();
    cursors.addStatic(*control);
    auto [handInside, pointerInside] = enterThenLeave();
    EXPECT_FALSE(handInside);
    EXPECT_TRUE(pointerInside);
    EXPECT_TRUE(hand->visible());
    EXPECT_FALSE(systemPointerShown());
}

TEST_F(CursorManagerTest, WithoutAHandItemNothingChanges) {
    rt::Mouse::hide();
    cursors.addDynamic(*control);
    enterThenLeave();
    EXPECT_FALSE(systemPointerShown());
}

TEST_F(CursorManagerTest, SettingNoHandItemShowsTheSystemPointer) {
    cursors.addHandsItem(hand);
    rt::Mouse::hide();
    // Taking the hand item away has to bring the system pointer back, or no cursor would be left.
    cursors.addHandsItem(nullptr);
    EXPECT_TRUE(systemPointerShown());
}

TEST_F(CursorManagerTest, AControlLeavingTheStageLeavesBothRegistries) {
    cursors.addStatic(*control);
    cursors.addDynamic(*control);
    runtime.stage().removeChild(control.get());
    EXPECT_FALSE(cursors.hasStatic(*control));
    EXPECT_FALSE(cursors.hasDynamic(*control));
    // Nor is it followed any more when it comes back.
    cursors.addHandsItem(hand);
    runtime.stage().addChild(control);
    enterThenLeave();
    EXPECT_TRUE(hand->visible());
}

TEST_F(CursorManagerTest, RemovingAndClearingStopFollowing) {
    auto other = square(300, 300);
    cursors.addHandsItem(hand);
    cursors.addStatic(*control);
    cursors.addDynamic(*other);

    cursors.removeDynamic(*control); // not in that registry: no change
    EXPECT_TRUE(cursors.hasStatic(*control));
    cursors.removeStatic(*control);
    EXPECT_FALSE(cursors.hasStatic(*control));
    EXPECT_TRUE(enterThenLeave().first); // the hand stays: no longer followed

    cursors.clearAllDynamic();
    EXPECT_FALSE(cursors.hasDynamic(*other));
    // This point lies within the other square, which covers 300 to 350, so a hand still visible
    // shows that it is no longer followed.
    runtime.move(320, 320);
    EXPECT_TRUE(hand->visible());
    cursors.addStatic(*other);
    cursors.clearAllStatic();
    EXPECT_FALSE(cursors.hasStatic(*other));
}

TEST_F(CursorManagerTest, RegistriesDoNotKeepControlsAlive) {
    auto loose = rt::make<rt::Sprite>();
    std::weak_ptr<rt::Sprite> watch = loose;
    cursors.addStatic(*loose);
    cursors.addDynamic(*loose);
    loose.reset();
    // The test held the only owning pointer; had either registry kept one too, the sprite would
    // still be alive here.
    EXPECT_TRUE(watch.expired());
    cursors.clearAllStatic(); // gone controls are passed over
    cursors.clearAllDynamic();
}

} // namespace
