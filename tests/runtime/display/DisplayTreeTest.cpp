/*
 * Display objects are put together into small trees, mostly on a runtime's stage, and asked for
 * what the tree decides: coordinates, bounds, child order, stage membership, hits and properties
 * set by name. Expected values follow from each node's own transform combined with those of its
 * ancestors. Each test creates its runtime before any node, so the nodes are destroyed first.
 */
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// The square starts at the shape's own origin, so a position in a test comes entirely from the
// transforms it sets.
std::shared_ptr<Shape> square(double size) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

TEST(DisplayTree, CoordinatesThroughNestedTransforms) {
    Runtime runtime;
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setY(10);
    inner->setRotation(90);
    outer->addChild(inner);
    runtime.stage().addChild(outer);
    // Worked from the inside out: rotating (5, 0) by 90 degrees gives (0, 5), the inner offset
    // makes it (0, 15), the scale (0, 30) and the outer offset (100, 30). The cosine of 90 degrees
    // is not exactly 0 in floating point, hence the tolerance.
    Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 30, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayTree, BoundsWidthAndHeight) {
    Runtime runtime;
    auto box = make<Sprite>();
    auto child = square(10);
    child->setX(5);
    box->addChild(child);
    box->setX(50);
    runtime.stage().addChild(box);
    // Measured in the stage's coordinates: 50 of the box plus 5 of the child gives x = 55.
    Rectangle r = box->getBounds(&runtime.stage());
    EXPECT_EQ(r, (Rectangle{55, 0, 10, 10}));
    // Setting a width changes the scale: the content is 10 wide, so 30 needs a scale of 3. The
    // child's offset of 5 is not part of the width.
    box->setWidth(30);
    EXPECT_DOUBLE_EQ(box->scaleX(), 3);
    EXPECT_DOUBLE_EQ(box->width(), 30);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
    Runtime runtime;
    auto parent = make<Sprite>(), child = make<Sprite>();
    parent->addChild(child);
    std::vector<std::string> seen;
    parent->addEventListener(Event::ADDED_TO_STAGE, Listener([&](Event&) { seen.push_back("parent+"); }));
    child->addEventListener(Event::ADDED_TO_STAGE, Listener([&](Event&) { seen.push_back("child+"); }));
    child->addEventListener(Event::REMOVED_FROM_STAGE, Listener([&](Event&) { seen.push_back("child-"); }));
    // ADDED bubbles, so the target is compared to count the parent's own event and not one from a
    // descendant.
    parent->addEventListener(Event::ADDED, Listener([&](Event& e) {
                                 if (e.target() == parent.get()) seen.push_back("added");
                             }));
    runtime.stage().addChild(parent);
    EXPECT_EQ(child->stage(), &runtime.stage());
    runtime.stage().removeChild(parent.get());
    EXPECT_EQ(child->stage(), nullptr);
    // ADDED comes before the stage events, and the parent hears of the stage before its child.
    // Removing the parent also notifies the child.
    EXPECT_EQ(seen, (std::vector<std::string>{"added", "parent+", "child+", "child-"}));
}

TEST(DisplayTree, ChildListOperations) {
    Runtime runtime;
    auto box = make<Sprite>();
    auto a = square(1), b = square(1), c = square(1);
    a->setName("a");
    box->addChild(a);
    box->addChild(b);
    // The order is now c, a, b. Moving c to index 2 gives a, b, c, and the swap gives c, b, a.
    box->addChildAt(c, 0);
    EXPECT_EQ(box->getChildAt(0), c.get());
    EXPECT_EQ(box->getChildByName("a"), a.get());
    box->setChildIndex(c.get(), 2);
    EXPECT_EQ(box->getChildIndex(c.get()), 2);
    box->swapChildren(a.get(), c.get());
    EXPECT_EQ(box->getChildAt(0), c.get());
    auto other = make<Sprite>();
    other->addChild(a); // reparenting moves it
    EXPECT_EQ(box->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
    // The box is no longer the parent of a, which is an error and not a silent no-op.
    EXPECT_THROW(box->removeChild(a.get()), std::invalid_argument);
    EXPECT_THROW(box->addChildAt(square(1), 9), std::out_of_range);
    EXPECT_THROW(a->parent()->addChild(other), std::invalid_argument); // its own ancestor
}

TEST(DisplayTree, ShapeHitInsideBoxButOutsideDrawingMisses) {
    Runtime runtime;
    auto circle = make<Shape>();
    circle->graphics().beginFill(0x00FF00);
    circle->graphics().drawCircle(50, 50, 50);
    circle->graphics().endFill();
    runtime.stage().addChild(circle);
    // The point is 45 from the centre on both axes, about 63.6 away: inside the box but beyond the
    // radius of 50.
    EXPECT_TRUE(circle->hitTestPoint(5, 5, HitMode::Box));
    EXPECT_FALSE(circle->hitTestPoint(5, 5, HitMode::Shape));
    EXPECT_TRUE(circle->hitTestPoint(50, 50, HitMode::Shape));
}

TEST(DisplayTree, ReflectivePropertiesTable) {
    Runtime runtime;
    auto s = make<Sprite>();
    struct Case {
        const char* name;
        // A value is converted to the property's type, and the getter returns the stored result:
        // the text "false" is true because it is not empty, and a rotation of 270 reads back as
        // -90.
        Value value;
        Value expected;
    } cases[] = {{"x", Value(12.5), Value(12.5)},       {"y", Value("7"), Value(7)},
                 {"alpha", Value(0.5), Value(0.5)},     {"visible", Value("false"), Value(true)},
                 {"rotation", Value(270), Value(-90)},  {"name", Value("hero"), Value("hero")},
                 {"buttonMode", Value(1), Value(true)}, {"scaleY", Value(-2), Value(-2)}};
    for (const auto& c : cases) {
        EXPECT_TRUE(s->setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(*s->getProperty(c.name), c.expected) << c.name;
    }
    EXPECT_FALSE(s->setProperty("noSuchThing", Value(1)));
    EXPECT_FALSE(s->getProperty("noSuchThing").has_value());
}

} // namespace
