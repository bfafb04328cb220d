/*
 * Feeds simulated pointer, key and focus input into a headless runtime and checks what comes out:
 * the object found under a point, the events sent, button states and drag positions. Objects are
 * drawn with known sizes and put on the stage, then either the target is queried directly or moves
 * and presses are played and the recorded events compared. Pointer positions are stage
 * coordinates. The pointer keeps its state between calls, so the order of the moves matters.
 */
#include "runtime/input/PointerInput.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Draws from the local origin and then moves the sprite, so its hit area runs from (x, y) to (x +
// w, y + h).
std::shared_ptr<Sprite> filledSprite(double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0x3366FF);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

struct PointerInputTest : ::testing::Test {
    HeadlessRuntime rt;
    std::vector<std::string> seen;
    // Entries read "tag:type", and the tag names the object that listened, which for a bubbling
    // event need not be the target.
    Listener record(const std::string& tag) {
        return Listener([this, tag](Event& e) { seen.push_back(tag + ":" + e.type()); });
    }
};

TEST_F(PointerInputTest, TopmostChildIsTheTargetAndClickPairsDownAndUp) {
    auto below = filledSprite(0, 0, 100, 100), above = filledSprite(50, 50, 100, 100);
    rt.stage().addChild(below);
    rt.stage().addChild(above);
    below->addEventListener(MouseEvent::CLICK, record("below"));
    above->addEventListener(MouseEvent::CLICK, record("above"));
    // Both squares cover (75, 75), and the one added later wins. (25, 25) lies in the lower square
    // alone.
    rt.click(75, 75);
    rt.click(25, 25);
    EXPECT_EQ(seen, (std::vector<std::string>{"above:click", "below:click"}));
    seen.clear();
    rt.press(25, 25); // down on one object, up on another: no click
    // (120, 120) is inside the upper square, so press and release have different targets.
    rt.release(120, 120);
    EXPECT_TRUE(seen.empty());
}

// Decoration over a button, even a container whose children would take the pointer and a bare shape that would
// make its parent the target, lets the tap through to the button; the same objects undecorated catch it.
TEST_F(PointerInputTest, DecorationLetsTapsThroughToWhatLiesBelow) {
    for (bool decorative : {true, false}) {
        auto button = filledSprite(0, 0, 100, 100);
        auto layer = make<Sprite>();
        auto hint = filledSprite(10, 10, 30, 30); // a container with a tappable child
        hint->addChild(filledSprite(0, 0, 10, 10));
        auto shadow = make<Shape>(); // a drawing: its ink would make the layer the target
        shadow->graphics().beginFill(0);
        shadow->graphics().drawRect(50, 50, 30, 30);
        shadow->graphics().endFill();
        hint->setDecorative(decorative);
        shadow->setDecorative(decorative);
        layer->addChild(hint);
        layer->addChild(shadow);
        rt.stage().addChild(button);
        rt.stage().addChild(layer);
        // The null is not compared in the undecorated round, where each check names its own object
        // instead.
        InteractiveObject* expected = decorative ? static_cast<InteractiveObject*>(button.get()) : nullptr;
        // (12, 12) lies in the hint's child, which spans 10 to 20 on the stage; (60, 60) below
        // lies in the shadow's ink, 50 to 80.
        EXPECT_EQ(rt.pointer().targetAt({12, 12}), decorative ? expected : hint->getChildAt(0)) << decorative;
        EXPECT_EQ(rt.pointer().targetAt({60, 60}), decorative ? expected : layer.get()) << decorative;
        // Both objects come off again so that the second round is not hit-testing leftovers of the
        // first.
        rt.stage().removeChild(layer.get());
        rt.stage().removeChild(button.get());
    }
}

// The box draws nothing itself. It is still hit through its child's ink, which counts for the box
// once children stop being targets.
TEST_F(PointerInputTest, MouseChildrenFalseMakesTheContainerTheTarget) {
    auto box = make<Sprite>();
    auto inner = filledSprite(10, 10, 20, 20);
    box->addChild(inner);
    rt.stage().addChild(box);
    EXPECT_EQ(rt.pointer().targetAt({15, 15}), inner.get());
    box->setMouseChildren(false);
    EXPECT_EQ(rt.pointer().targetAt({15, 15}), box.get());
}

TEST_F(PointerInputTest, MouseEnabledFalseIsPassedOverButChildrenStillHit) {
    auto back = filledSprite(0, 0, 100, 100);
    auto front = filledSprite(0, 0, 100, 100);
    auto child = filledSprite(0, 0, 10, 10);
    front->addChild(child);
    rt.stage().addChild(back);
    rt.stage().addChild(front);
    front->setMouseEnabled(false);
    // The disabled sprite covers this point too, but the hit goes on to the sprite behind instead
    // of ending there.
    EXPECT_EQ(rt.pointer().targetAt({50, 50}), back.get());
    EXPECT_EQ(rt.pointer().targetAt({5, 5}), child.get());
}

TEST_F(PointerInputTest, ShapeContentMakesItsSpriteTheTargetAndMissesFallToTheStage) {
    auto box = make<Sprite>();
    auto art = make<Shape>();
    art->graphics().beginFill(0);
    art->graphics().drawCircle(50, 50, 50);
    art->graphics().endFill();
    box->addChild(art);
    rt.stage().addChild(box);
    EXPECT_EQ(rt.pointer().targetAt({50, 50}), box.get());
    // The point is about 66 units from the centre (47 in each direction) and the radius is 50, so
    // hits follow the drawn ink and not the bounding box.
    EXPECT_EQ(rt.pointer().targetAt({3, 3}), &rt.stage()); // inside the box, outside the circle
    art->setVisible(false);
    // A hidden shape no longer lends its ink, and the sprite has none of its own.
    EXPECT_EQ(rt.pointer().targetAt({50, 50}), &rt.stage());
}

TEST_F(PointerInputTest, OverOutAndRollEvents) {
    auto parent = filledSprite(0, 0, 100, 100);
    auto child = filledSprite(0, 0, 50, 50);
    parent->addChild(child);
    rt.stage().addChild(parent);
    parent->addEventListener(MouseEvent::ROLL_OVER, record("parent"));
    parent->addEventListener(MouseEvent::ROLL_OUT, record("parent"));
    parent->addEventListener(MouseEvent::MOUSE_OVER, record("parent"));
    parent->addEventListener(MouseEvent::MOUSE_OUT, record("parent"));
    child->addEventListener(MouseEvent::ROLL_OVER, record("child"));
    child->addEventListener(MouseEvent::ROLL_OUT, record("child"));
    rt.move(10, 10);
    rt.move(80, 80);
    rt.move(300, 300);
    // Roll events go to each object entered or left, while over and out bubble. Moving from child
    // to parent therefore gives the parent an out and an over, but no rollOut, since the pointer
    // is still within it. That comes with the last move, which leaves the parent too.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"parent:rollOver", "child:rollOver", "parent:mouseOver", "parent:mouseOut",
                                        "child:rollOut", "parent:mouseOver", "parent:mouseOut", "parent:rollOut"}));
}

TEST_F(PointerInputTest, SimpleButtonFollowsThePointer) {
    auto button = make<SimpleButton>();
    button->setUpState(filledSprite(0, 0, 64, 64));
    button->setOverState(filledSprite(0, 0, 64, 64));
    button->setDownState(filledSprite(0, 0, 64, 64));
    rt.stage().addChild(button);
    rt.move(10, 10);
    EXPECT_EQ(button->state(), SimpleButton::State::Over);
    EXPECT_TRUE(rt.pointer().wantsHandCursor());
    rt.press(10, 10);
    EXPECT_EQ(button->state(), SimpleButton::State::Down);
    // Released far off the button, so it goes straight back to Up instead of Over, and the hand
    // cursor goes with it.
    rt.release(200, 200);
    EXPECT_EQ(button->state(), SimpleButton::State::Up);
    EXPECT_FALSE(rt.pointer().wantsHandCursor());
}

TEST_F(PointerInputTest, LockCenterDragIsClampedToBounds) {
    auto parent = make<Sprite>();
    parent->setX(100);
    auto piece = filledSprite(0, 0, 20, 20);
    parent->addChild(piece);
    rt.stage().addChild(parent);
    rt.press(110, 10);
    // The first argument locks the piece's origin to the pointer. The bounds are in the parent's
    // coordinates and limit the piece's x and y, not its edges: at x 200 the 20-wide piece reaches
    // to 220.
    piece->startDrag(true, Rectangle{0, 0, 200, 50});
    rt.move(150, 30);
    // The parent stands at x 100, so stage x 150 is 50 inside it.
    EXPECT_DOUBLE_EQ(piece->x(), 50);
    EXPECT_DOUBLE_EQ(piece->y(), 30);
    rt.move(900, 400); // clamped to the bounds' far corner
    EXPECT_DOUBLE_EQ(piece->x(), 200);
    EXPECT_DOUBLE_EQ(piece->y(), 50);
    rt.move(0, -50);
    EXPECT_DOUBLE_EQ(piece->x(), 0);
    EXPECT_DOUBLE_EQ(piece->y(), 0);
    piece->stopDrag();
    // This same point gave x 50 during the drag; now the piece stays at 0.
    rt.move(150, 30);
    EXPECT_DOUBLE_EQ(piece->x(), 0);
}

TEST_F(PointerInputTest, DragKeepsOffsetAndStartingAnotherEndsTheFirst) {
    auto a = filledSprite(0, 0, 20, 20), b = filledSprite(300, 0, 20, 20);
    rt.stage().addChild(a);
    rt.stage().addChild(b);
    rt.press(5, 5);
    a->startDrag();
    // The press was 5 in from the corner on both axes, and that offset is kept: 15 - 5 = 10 and 25
    // - 5 = 20.
    rt.move(15, 25);
    EXPECT_DOUBLE_EQ(a->x(), 10);
    EXPECT_DOUBLE_EQ(a->y(), 20);
    // No press on the second sprite is needed. There is one drag at a time, so this call also lets
    // go of the first.
    b->startDrag();
    rt.move(100, 100);
    EXPECT_DOUBLE_EQ(a->x(), 10); // no longer dragged
    EXPECT_NE(b->x(), 300);
}

TEST_F(PointerInputTest, KeysRunByPriorityAndBackExitsUnlessPrevented) {
    std::string order;
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN, Listener([&](Event&) { order += "low"; }), false, 0);
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN, Listener([&](Event& e) {
                                    order += "high";
                                    // Only MENU is prevented, so BACK further down still leads to
                                    // its default, the exit request. Preventing the default does
                                    // not stop the "low" listener.
                                    if (static_cast<KeyboardEvent&>(e).keyCode == Keyboard::MENU) e.preventDefault();
                                }),
                                false, 100);
    rt.keyDown(Keyboard::MENU);
    EXPECT_EQ(order, "highlow");
    EXPECT_FALSE(rt.app().exitRequested());
    rt.keyDown(Keyboard::BACK);
    EXPECT_TRUE(rt.app().exitRequested());
}

TEST_F(PointerInputTest, AppFocusEventsOnlyOnChange) {
    rt.app().addEventListener(Event::ACTIVATE, record("app"));
    rt.app().addEventListener(Event::DEACTIVATE, record("app"));
    rt.deactivate();
    // The app counts as active at the start, so the first call is a change and this repeat is not.
    rt.deactivate();
    rt.activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"app:deactivate", "app:activate"}));
}

} // namespace
