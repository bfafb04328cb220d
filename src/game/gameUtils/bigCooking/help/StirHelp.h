#pragma once

#include "webgame/interfaces/IDispose.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"
#include "runtime/geom/Rectangle.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Event;
class MovieClip;
} // namespace rt

namespace game {

class IChildProgressBar;

// Turns pointer movement into stirring. While the pointer is in the stir rectangle the hand plays its stirring
// animation, stays inside that rectangle, and each FIRE_DIS of the path it travels raises the progress bar by one
// (at most one a tick; and moves the optional "bindMC" one frame on) with the mixing sound playing. In the free
// rectangle the hand only follows the pointer and the sound pauses. When the bar is full the helper disposes of
// itself and runs the callback, or without one lets the step clip play on. Both rectangles are in the step
// clip's coordinates; the stir rectangle wins where they overlap. Make it with rt::make; whoever arms it keeps
// it (the hook of setLabelData keeps it while the hook stays registered).
class StirHelp : public rt::Object, public IDispose {
public:
    // The path the hand travels for one stroke, in the step clip's units.
    static constexpr double FIRE_DIS = 10;

    // Starts at once: stops the clip, hides the system pointer, empties the bar "pbName" and sets its total.
    // Note the order: the free rectangle comes before the stir rectangle.
    void setData(rt::MovieClip& clip, rt::Rectangle freeRect, rt::Rectangle rect, const std::string& pbName = "pb",
                 std::function<void()> callback = {}, int total = 30, bool withMusic = true,
                 const std::string& handName = "hands");
    // Registers a hook at the clip's label that runs setData with these values.
    void setLabelData(rt::MovieClip& clip, const std::string& label, rt::Rectangle freeRect, rt::Rectangle rect,
                      const std::string& pbName = "pb", std::function<void()> callback = {}, int total = 30,
                      bool withMusic = true, const std::string& handName = "hands");
    // Shows the system pointer, lets the hand go, ends the frame tick and stops the mixing sound.
    void dispose() override;

    // Whether the hand is in stirring mode.
    bool isIn() const { return m_isIn; }

    std::string typeName() const override { return "StirHelp"; }

private:
    void onEnterFrame(rt::Event& event);
    void enterStirring();
    void enterFree();
    void moveCheck();
    void mixOn();
    void mixOff();

    // Held weakly: a hook of setLabelData, living in the clip, may be what keeps this helper.
    std::weak_ptr<rt::MovieClip> m_container;
    rt::Rectangle m_rect;
    rt::Rectangle m_freeRect;
    std::shared_ptr<IChildProgressBar> m_pb;
    std::shared_ptr<rt::MovieClip> m_handMC;
    std::shared_ptr<rt::MovieClip> m_bindMC;
    double m_initX = 0;
    double m_initY = 0;
    // The path travelled since the last counted stroke.
    double m_travelled = 0;
    bool m_isIn = true;
    std::function<void()> m_callback;
    bool m_withMusic = true;
    EventMap m_eventMap;
};

} // namespace game
