#include "autoplay/Gesture.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace game;

namespace {

// Plays the gesture to its end, one frame per call, and writes down the presses, moves and releases that the
// stage received, each as "<frame> <what> <x>,<y>".
std::vector<std::string> play(Gesture gesture) {
    rt::HeadlessRuntime runtime;
    std::vector<std::string> seen;
    int frame = 0;
    auto note = [&](const char* what) {
        return rt::Listener([&seen, &frame, what](rt::Event& event) {
            auto& mouse = static_cast<rt::MouseEvent&>(event);
            seen.push_back(std::to_string(frame) + " " + what + " " + std::to_string(std::lround(mouse.stageX)) + "," +
                           std::to_string(std::lround(mouse.stageY)));
        });
    };
    runtime.stage().addEventListener(rt::MouseEvent::MOUSE_DOWN, note("down"));
    runtime.stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, note("move"));
    runtime.stage().addEventListener(rt::MouseEvent::MOUSE_UP, note("up"));
    for (; !gesture.done(); ++frame)
        gesture.playFrame(runtime.pointer());
    return seen;
}

} // namespace

// Each gesture is laid out over frames as a finger makes it: a tap in one frame, a drag pressed on its first
// frame and released on its last with a move on each frame between, a hover with moves only; chained gestures
// play one after the other.
TEST(GestureTest, LaysOutTapsDragsAndHoversFrameByFrame) {
    struct Case {
        const char* name;
        Gesture gesture;
        std::vector<std::string> expected;
    };
    Gesture chained = Gesture::tap({5, 5});
    chained.then(Gesture::hover({{40, 0}, {0, 40}}));
    const Case cases[] = {
        {"tap", Gesture::tap({10, 20}), {"0 move 10,20", "0 down 10,20", "0 up 10,20"}},
        {"drag",
         Gesture::drag(Gesture::line({0, 0}, {30, 60}, 3)),
         {"0 move 0,0", "0 down 0,0", "1 move 10,20", "2 move 20,40", "3 move 30,60", "3 up 30,60"}},
        {"hover",
         Gesture::hover(Gesture::circles({100, 100}, 50, 20, 1, 4)),
         {"0 move 150,100", "1 move 100,120", "2 move 50,100", "3 move 100,80", "4 move 150,100"}},
        {"chained", chained, {"0 move 5,5", "0 down 5,5", "0 up 5,5", "1 move 40,0", "2 move 0,40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.gesture), c.expected);
    }
    EXPECT_EQ(chained.start(), (rt::Point{5, 5}));
    EXPECT_EQ(chained.framesLeft(), 3);
}
