/*
 * Drags a slider's thumb with a simulated pointer and compares value, thumb position, fill scale
 * and the events sent. A pointer position becomes a fraction of the track, then a value in the
 * range, snapped to the step and kept within the limits; thumb and fill are placed from that
 * result. Setters run the same adjustment but stay silent. Input is attached on reaching the stage
 * and is gone for good after removal or dispose().
 */
#include "webgame/component/Slider.h"

#include "game/webgame/ShellArt.h"
#include "webgame/component/SliderEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// A slider 200 wide placed at (100, 300): the track from x 0 to 200, a fill and a round thumb.
const char* kSliderArt = R"(
  {"name": "Bar", "kind": "sprite", "draw": [{"fill": "#888888", "rect": [0, -5, 200, 10]}]},
  {"name": "Fill", "kind": "sprite", "draw": [{"fill": "#33AA33", "rect": [0, -5, 200, 10]}]},
  {"name": "Knob", "kind": "sprite", "draw": [{"fill": "#FFFFFF", "circle": [0, 0, 12]}]},
  {"name": "Slider", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "Bar", "name": "track"}]},
     {"keys": [{"frame": 1, "symbol": "Fill", "name": "index"}]},
     {"keys": [{"frame": 1, "symbol": "Knob", "name": "thumb"}]}]}
)";

// Track and slider share their left end, so a stage position is kLeft plus the local x, and a
// fraction f lies at kLeft + f * 200.
constexpr double kLeft = 100;
constexpr double kY = 300;
constexpr double kTrack = 200;

struct SliderTest : ::testing::Test {
    test::ShellArt art{kSliderArt};
    std::shared_ptr<Slider> slider = art.place<Slider>("Slider", kLeft, kY);
    std::vector<std::string> events;

    void SetUp() override {
        ASSERT_TRUE(slider);
        for (const char* type : {SliderEvent::CHANGE, SliderEvent::THUMB_DRAG, SliderEvent::THUMB_RELEASE})
            slider->addEventListener(type, [this](rt::Event& e) {
                auto& s = static_cast<SliderEvent&>(e);
                // Each event becomes "type:value:clickTarget:triggerEvent", so one comparison
                // covers both content and order. The cast relies on the slider sending SliderEvent
                // objects for these three types.
                events.push_back(s.type() + ":" + rt::Value::numberToText(s.value()) + ":" + s.clickTarget() + ":" +
                                 s.triggerEvent());
            });
    }

    double thumbStageX() const { return kLeft + slider->getChildByName("thumb")->x(); }
    // Drags the thumb from where it is to a fraction of the track and lets go there.
    void dragTo(double fraction) { art.runtime.drag({{thumbStageX(), kY}, {kLeft + fraction * kTrack, kY}}); }
};

TEST_F(SliderTest, StartsAtFiftyOfHundredWithTheThumbInTheMiddle) {
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(slider->snapInterval(), 1);
    EXPECT_DOUBLE_EQ(slider->getChildByName("thumb")->x(), 100);
    EXPECT_DOUBLE_EQ(slider->getChildByName("index")->scaleX(), 0.5);
}

TEST_F(SliderTest, DragsSnapToTheStepAndStayWithinTheRange) {
    struct Case {
        double maximum;
        double snap;
        double fraction;
        double expected;
    };
    // With step 0.05, 0.523 is 10.46 steps and snaps to 10, giving 0.5, while 0.526 is 10.52 steps
    // and gives 0.55. Fractions 1.3 and -0.2 lie beyond the track and end at its limits. A snap
    // interval of 0 still turns 49.6 into 50.
    const Case cases[] = {
        {1, 0.05, 0.523, 0.5}, {1, 0.05, 0.526, 0.55}, {1, 0.05, 0.974, 0.95}, {1, 0.05, 0.999, 1}, {1, 0.05, 1.3, 1},
        {1, 0.05, -0.2, 0},    {100, 1, 0.496, 50},    {100, 1, 0.494, 49},    {100, 0, 0.496, 50},
    };
    for (const Case& c : cases) {
        slider->setMaximum(c.maximum);
        slider->setSnapInterval(c.snap);
        // The starting value differs from every expected one, so a drag that did nothing cannot
        // pass. It is set last, since it is adjusted to the range and step in force.
        slider->setValue(c.maximum == 1 ? 0.3 : 30);
        dragTo(c.fraction);
        EXPECT_DOUBLE_EQ(slider->value(), c.expected) << "fraction " << c.fraction << " of 0.." << c.maximum;
        double expectedFraction = c.expected / c.maximum;
        EXPECT_NEAR(slider->getChildByName("thumb")->x(), kTrack * expectedFraction, 1e-9);
        EXPECT_NEAR(slider->getChildByName("index")->scaleX(), expectedFraction, 1e-9);
    }
}

TEST_F(SliderTest, ChangeDuringTheDragAndAgainAtTheRelease) {
    slider->setMaximum(1);
    slider->setSnapInterval(0.05);
    slider->setValue(0.5);
    // The second point is 0.6 exactly; the third, 0.61, is 12.2 steps of 0.05 and snaps back to
    // 0.6. That move therefore sends thumbDrag without change, yet the release sends change once
    // more.
    art.runtime.drag({{thumbStageX(), kY}, {kLeft + 0.6 * kTrack, kY}, {kLeft + 0.61 * kTrack, kY}});
    EXPECT_EQ(events,
              (std::vector<std::string>{"change:0.6:thumb:mouse", "thumbDrag:0.6:thumb:mouse", // the value moved
                                        "thumbDrag:0.6:thumb:mouse",                           // it did not
                                        "thumbRelease:0.6:thumb:mouse", "change:0.6:thumb:mouse"}));
}

TEST_F(SliderTest, AReleaseWithoutChangeStillSendsReleaseAndChange) {
    // 0.502 of 100 is 50.2, which snaps to the 50 already set.
    art.runtime.drag({{thumbStageX(), kY}, {kLeft + 0.502 * kTrack, kY}});
    EXPECT_EQ(events, (std::vector<std::string>{"thumbDrag:50:thumb:mouse", "thumbRelease:50:thumb:mouse",
                                                "change:50:thumb:mouse"}));
}

TEST_F(SliderTest, TheDragFollowsThePointerOffTheSliderUntilTheRelease) {
    art.runtime.press(thumbStageX(), kY);
    // Only the horizontal position counts: 50 units along the 200 wide track give 25.
    art.runtime.move(kLeft + 0.25 * kTrack, kY + 200); // far below the track
    EXPECT_EQ(slider->value(), 25);
    // This point is far right of the track, so a release that also moved the value would push it
    // to 100.
    art.runtime.release(900, 650);
    art.runtime.move(kLeft + 0.75 * kTrack, kY);
    EXPECT_EQ(slider->value(), 25); // a release does not move the value, and later moves are not followed
}

TEST_F(SliderTest, SettersAdjustTheValueAndSendNothing) {
    slider->setMaximum(1);
    // The starting value of 50 no longer fits the range 0 to 1 and is pulled down to the new
    // maximum.
    EXPECT_EQ(slider->value(), 1);
    EXPECT_DOUBLE_EQ(slider->getChildByName("thumb")->x(), kTrack);
    slider->setMinimum(0);
    EXPECT_EQ(slider->value(), 1);
    slider->setSnapInterval(0.05);
    slider->setValue(0.5);
    EXPECT_EQ(slider->value(), 0.5);
    // 0.512 is 10.24 steps of 0.05, so it snaps down to 10 steps.
    slider->setValue(0.512);
    EXPECT_EQ(slider->value(), 0.5);
    slider->setMinimum(0.7);
    // Raising the minimum above the value lifts the value with it.
    EXPECT_EQ(slider->value(), 0.7);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, OnlyTheThumbStartsADrag) {
    // The press lands at local x 20, while the thumb, with radius 12, covers only 88 to 112.
    art.runtime.drag({{kLeft + 20, kY}, {kLeft + 180, kY}}); // on the track, away from the thumb
    EXPECT_EQ(slider->value(), 50);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, NoInputAfterLeavingTheStageOrDispose) {
    art.root->removeChild(slider.get());
    art.root->addChild(slider);
    // An attached slider would end at 80.
    dragTo(0.8);
    EXPECT_EQ(slider->value(), 50); // not attached again

    // Lies on the same spot as the first slider; the drag below starts on its thumb and would take
    // it to 80 if dispose() had left the input attached.
    auto second = art.place<Slider>("Slider", kLeft, kY);
    second->dispose();
    art.runtime.drag({{kLeft + 100, kY}, {kLeft + 160, kY}});
    EXPECT_EQ(second->value(), 50);
}

TEST_F(SliderTest, DisposedBeforeReachingTheStageNeverAttaches) {
    auto loose = art.library->createAs<Slider>("Slider");
    loose->dispose();
    // Reaching the stage is what normally attaches the input, so the earlier dispose() has to be
    // remembered until then.
    art.root->addChild(loose);
    art.runtime.drag({{kLeft + 100, kY}, {kLeft + 160, kY}});
    EXPECT_EQ(loose->value(), 50);
    // Button mode still off shows that the thumb was never set up for dragging.
    EXPECT_FALSE(loose->getChildByNameAs<rt::Sprite>("thumb")->buttonMode());
}

TEST(SliderEventTest, CopiesAndTextCarryAllValues) {
    SliderEvent event(SliderEvent::CHANGE, 0.55, "thumb", "mouse");
    auto copy = event.clone();
    auto* typed = dynamic_cast<SliderEvent*>(copy.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type(), "change");
    EXPECT_EQ(typed->value(), 0.55);
    EXPECT_EQ(typed->clickTarget(), "thumb");
    EXPECT_EQ(typed->triggerEvent(), "mouse");
    // The key code was not passed to the constructor, so this is its default.
    EXPECT_EQ(typed->keyCode(), 0);
    EXPECT_FALSE(typed->bubbles());
    EXPECT_EQ(event.toString(), "[SliderEvent type=\"change\" value=0.55 bubbles=false cancelable=false keyCode=0 "
                                "triggerEvent=\"mouse\" clickTarget=\"thumb\"]");
}

} // namespace
