#pragma once

#include "runtime/geom/Point.h"

#include <deque>
#include <vector>

namespace rt {
class PointerInput;
}

namespace game {

// A pointer gesture of the autoplay bot, played one frame at a time as a finger would: a tap, a drag (press,
// moves along a path, release), or a hover (moves only, for what follows the pointer without a press). Gestures
// chain: a tap on a good, then a hover with it over the bowl. All points are stage coordinates.
class Gesture {
public:
    // Pointer moves, presses and releases of one frame, in order.
    enum class Action { Move, Press, Release };
    struct Step {
        Action action;
        rt::Point at;
    };

    // Moves to the point, presses and releases there, in one frame.
    static Gesture tap(rt::Point at);
    // Moves to the path's first point and presses, moves to one point per frame, releases on the last point.
    static Gesture drag(const std::vector<rt::Point>& path);
    // Moves to one point of the path per frame, without pressing.
    static Gesture hover(const std::vector<rt::Point>& path);

    // The points of a straight stroke that takes the given number of frames after the first point.
    static std::vector<rt::Point> line(rt::Point from, rt::Point to, int frames);
    // Laps round an ellipse about the centre, perLap points a lap, starting and ending at its right end.
    static std::vector<rt::Point> circles(rt::Point centre, double radiusX, double radiusY, int laps, int perLap);

    // Appends the frames of the next gesture.
    Gesture& then(const Gesture& next);

    // Where the gesture begins (the first frame's first point).
    rt::Point start() const;
    // Frames still to play.
    int framesLeft() const { return static_cast<int>(m_frames.size()); }
    bool done() const { return m_frames.empty(); }
    // Plays the next frame's steps on the pointer.
    void playFrame(rt::PointerInput& pointer);

private:
    std::deque<std::vector<Step>> m_frames;
};

} // namespace game
