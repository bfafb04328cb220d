/*
 * Builds pointer gestures as a queue of frames, each a short list of moves, presses and releases,
 * and plays them back. The static builders fill the queue, and each playFrame call takes one frame
 * off its front, so a gesture is used up as it plays.
 */
#include "autoplay/Gesture.h"

#include "runtime/input/PointerInput.h"

#include <cmath>
#include <numbers>

namespace game {

// All three steps share one frame, so a tap is over after a single playFrame call.
Gesture Gesture::tap(rt::Point at) {
    Gesture gesture;
    gesture.m_frames.push_back({{Action::Move, at}, {Action::Press, at}, {Action::Release, at}});
    return gesture;
}

Gesture Gesture::drag(const std::vector<rt::Point>& path) {
    Gesture gesture;
    if (path.empty()) return gesture;
    gesture.m_frames.push_back({{Action::Move, path.front()}, {Action::Press, path.front()}});
    for (std::size_t i = 1; i < path.size(); ++i)
        gesture.m_frames.push_back({{Action::Move, path[i]}});
    // The release joins the last point's frame, so a path of n points takes n frames.
    gesture.m_frames.back().push_back({Action::Release, path.back()});
    return gesture;
}

Gesture Gesture::hover(const std::vector<rt::Point>& path) {
    Gesture gesture;
    for (const rt::Point& at : path)
        gesture.m_frames.push_back({{Action::Move, at}});
    return gesture;
}

// Returns both ends, frames + 1 points in all: x from 0 to 10 in 5 frames gives 0, 2, 4, 6, 8, 10.
std::vector<rt::Point> Gesture::line(rt::Point from, rt::Point to, int frames) {
    std::vector<rt::Point> points{from};
    for (int i = 1; i <= frames; ++i) {
        double t = static_cast<double>(i) / frames;
        points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return points;
}

// Starts at the rightmost point and ends there again, so 12 laps of 8 points give 97.
std::vector<rt::Point> Gesture::circles(rt::Point centre, double radiusX, double radiusY, int laps, int perLap) {
    std::vector<rt::Point> points;
    for (int i = 0; i <= laps * perLap; ++i) {
        double angle = 2 * std::numbers::pi * i / perLap;
        points.push_back({centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)});
    }
    return points;
}

Gesture& Gesture::then(const Gesture& next) {
    m_frames.insert(m_frames.end(), next.m_frames.begin(), next.m_frames.end());
    return *this;
}

rt::Point Gesture::start() const { return m_frames.empty() ? rt::Point{} : m_frames.front().front().at; }

void Gesture::playFrame(rt::PointerInput& pointer) {
    if (m_frames.empty()) return;
    // Taken off the queue before it is sent, so the queue already stands at the next frame while
    // the pointer calls run.
    std::vector<Step> frame = std::move(m_frames.front());
    m_frames.pop_front();
    for (const Step& step : frame) {
        switch (step.action) {
        case Action::Move:
            pointer.move(step.at.x, step.at.y);
            break;
        case Action::Press:
            pointer.press(step.at.x, step.at.y);
            break;
        case Action::Release:
            pointer.release(step.at.x, step.at.y);
            break;
        }
    }
}

} // namespace game
