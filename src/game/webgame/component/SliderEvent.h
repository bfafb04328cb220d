#pragma once

#include "runtime/events/Event.h"

#include <memory>
#include <string>

namespace game {

// What a slider sends when its value changes or its thumb is dragged or released. It does not bubble.
class SliderEvent : public rt::Event {
public:
    // The value changed through the player (during a drag and at its release).
    static constexpr const char* CHANGE = "change";
    // The thumb moved during a drag, whether or not the value changed.
    static constexpr const char* THUMB_DRAG = "thumbDrag";
    // The thumb was pressed (defined for listeners; the slider does not send it).
    static constexpr const char* THUMB_PRESS = "thumbPress";
    // The drag ended.
    static constexpr const char* THUMB_RELEASE = "thumbRelease";

    SliderEvent(std::string type, double value, std::string clickTarget, std::string triggerEvent, int keyCode = 0);

    // A copy with the same type and the same four values.
    std::unique_ptr<rt::Event> clone() const override;
    // The event as text: its class name, type, value, bubbles, cancelable, keyCode, triggerEvent and clickTarget.
    std::string toString() const;

    // The slider's value.
    double value() const { return m_value; }
    // The part that caused the event (a SliderEventClickTarget constant).
    const std::string& clickTarget() const { return m_clickTarget; }
    // The kind of input (an InteractionInputType constant).
    const std::string& triggerEvent() const { return m_triggerEvent; }
    // The key, for key input; 0 otherwise.
    int keyCode() const { return m_keyCode; }

private:
    double m_value;
    std::string m_clickTarget;
    std::string m_triggerEvent;
    int m_keyCode;
};

} // namespace game
