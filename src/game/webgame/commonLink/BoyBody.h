#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class Event;
}

namespace game {

class BusEvent;

// The cook figure of the cooking scenes: on SELECT_GOOD it strikes the pose given by the event's data (its frames
// are the poses) and returns to the normal pose 500 ms after the latest pose.
class BoyBody : public rt::MovieClip {
public:
    // The normal pose (frame 1).
    static constexpr int TYPE_NORMAL = 1;
    // The pose for a wrong pick (frame 2).
    static constexpr int TYPE_ERROR = 2;
    // The pose for a right pick (frame 3).
    static constexpr int TYPE_SUCESS = 3;
    // How long a pose is held, in milliseconds.
    static constexpr double POSE_MS = 500;

    // Stops on the normal pose and subscribes to SELECT_GOOD and to its own removal from the stage.
    void onConstruct() override;

private:
    void onSelectGood(BusEvent& event);
    void onRemovedFromStage(rt::Event& event);
    void cancelReturn();

    // The pending return to the normal pose, 0 when none.
    unsigned m_timeId = 0;
};

} // namespace game
