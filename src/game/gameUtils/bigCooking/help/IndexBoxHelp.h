#pragma once

#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <memory>
#include <string>

namespace rt {
class Event;
class MovieClip;
} // namespace rt

namespace game {

// Plays an index box (the hint panel that shows which good to fetch) once from its first frame and lets it rest
// on its last, its inner clip standing on a given frame. Make it with rt::make and keep it while the box plays.
class IndexBoxHelp : public rt::Object {
public:
    // Sets the box's inner clip (innerName) to the frame, stopped, and plays the box from frame 1 to its end.
    void setInit(rt::MovieClip& box, int frame, const std::string& innerName = "indexMC");

    std::string typeName() const override { return "IndexBoxHelp"; }

private:
    void onEnterFrame(rt::Event& event);

    std::shared_ptr<rt::MovieClip> m_box;
    EventMap m_eventMap;
};

} // namespace game
