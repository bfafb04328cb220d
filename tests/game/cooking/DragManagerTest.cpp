/*
 * Drives DragManager through its static calls and checks where a dragged sprite ends up and which
 * pointer flags it carries. Each test gets a fresh headless stage with a good lying above a larger
 * target. Pointer moves go through the runtime, and the tests then read the good's position, its
 * flags and DragManager's own record.
 */
#include "cooking/DragManager.h"

#include "game/cooking/CookingArt.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct DragManagerTest : ::testing::Test {
    // Declared first, so it exists before the sprites and is destroyed after them.
    rt::HeadlessRuntime rt;
    // A drop target under the dragged good, so that presses can be seen passing through the good.
    std::shared_ptr<rt::Sprite> target = test::rectSprite("target", 0, 0, {0, 0, 400, 400});
    std::shared_ptr<rt::Sprite> good = test::rectSprite("good", 100, 100, {-20, -20, 40, 40});

    void SetUp() override {
        rt.stage().addChild(target);
        rt.stage().addChild(good);
    }
};

TEST_F(DragManagerTest, StopDragGivesBackThePointerFlagsOfBeforeTheDrag) {
    struct Flags {
        bool mouseEnabled, mouseChildren;
    };
    // Starting from flags that are already false shows that stopDrag restores the saved values
    // instead of simply enabling both.
    for (Flags before : {Flags{true, true}, Flags{false, true}, Flags{true, false}, Flags{false, false}}) {
        good->setMouseEnabled(before.mouseEnabled);
        good->setMouseChildren(before.mouseChildren);
        DragManager::startDrag(*good, true);
        EXPECT_FALSE(good->mouseEnabled());
        EXPECT_FALSE(good->mouseChildren());
        EXPECT_TRUE(DragManager::isDraging());
        DragManager::stopDrag();
        EXPECT_EQ(good->mouseEnabled(), before.mouseEnabled);
        EXPECT_EQ(good->mouseChildren(), before.mouseChildren);
        EXPECT_FALSE(DragManager::isDraging());
        EXPECT_EQ(DragManager::getDragMC(), good.get()); // still recorded
    }
}

TEST_F(DragManagerTest, TheDraggedGoodFollowsThePointerAndLetsPressesThrough) {
    int targetPresses = 0;
    target->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) { ++targetPresses; });
    rt.move(110, 105);
    // The grab offset is (100 - 110, 100 - 105) = (-10, -5), so the pointer at (130, 125) puts the
    // good at (120, 120).
    DragManager::startDrag(*good, false, rt::Rectangle{0, 0, 150, 150});
    rt.move(130, 125);
    EXPECT_EQ(good->x(), 120); // the offset from the pointer is kept
    EXPECT_EQ(good->y(), 120);
    rt.move(300, 300);
    EXPECT_EQ(good->x(), 150); // clamped to the bounds
    EXPECT_EQ(good->y(), 150);
    // The good covers this point, so the target hears the press only because the drag switched the
    // good's flags off.
    rt.press(150, 150);
    EXPECT_EQ(targetPresses, 1);
    rt.release(150, 150);
    // Back inside the bounds, the offset applies again: 150 - 10 = 140.
    EXPECT_EQ(good->x(), 140);
    DragManager::stopDrag();
    rt.move(20, 20);
    EXPECT_EQ(good->x(), 140);
}

TEST_F(DragManagerTest, PauseAndResumeKeepFlagsAndTheDraggingMark) {
    rt.move(100, 100);
    DragManager::startDrag(*good, true, rt::Rectangle{0, 0, 200, 200});
    DragManager::pause();
    rt.move(50, 60);
    EXPECT_EQ(good->x(), 100); // not following while paused
    EXPECT_TRUE(DragManager::isDraging());
    EXPECT_FALSE(good->mouseEnabled());
    // Resuming repositions the good at once, without a new pointer move.
    DragManager::resume();
    EXPECT_EQ(good->x(), 50); // lock-centre again, on the pointer
    rt.move(500, 60);
    EXPECT_EQ(good->x(), 200); // with the recorded bounds
}

TEST_F(DragManagerTest, WithoutARecordedClipOnlyTheMarkIsCleared) {
    DragManager::pause();
    DragManager::resume();
    DragManager::stopDrag();
    // Must hold even after earlier tests in the same process dragged their own good.
    EXPECT_EQ(DragManager::getDragMC(), nullptr);
    EXPECT_FALSE(DragManager::isDraging());
    rt.move(10, 10);
    EXPECT_EQ(good->x(), 100);
}

} // namespace
