#pragma once

#include "runtime/events/Event.h"

namespace rt {

class InteractiveObject;

// A pointer event (mouse or touch), with the pointer in stage and target coordinates.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, bool bubbles = true, double stageX = 0, double stageY = 0, double localX = 0,
               double localY = 0, bool buttonDown = false)
        : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY), localX(localX), localY(localY),
          buttonDown(buttonDown) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

    double stageX, stageY; // the pointer on the stage
    double localX, localY; // the pointer in the target's coordinates
    bool buttonDown;
    // For over/out events: the object the pointer came from or goes to.
    InteractiveObject* relatedObject = nullptr;
};

} // namespace rt
