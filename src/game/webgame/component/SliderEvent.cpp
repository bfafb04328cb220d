/*
 * Builds, copies and prints the event a slider sends; its own fields are set only in the
 * constructor, so a listener reads the same values from the event and from its clone.
 */
#include "webgame/component/SliderEvent.h"

#include "runtime/core/Value.h"

namespace game {

SliderEvent::SliderEvent(std::string type, double value, std::string clickTarget, std::string triggerEvent, int keyCode)
    : rt::Event(std::move(type), false, false), m_value(value), m_clickTarget(std::move(clickTarget)),
      m_triggerEvent(std::move(triggerEvent)), m_keyCode(keyCode) {}

std::unique_ptr<rt::Event> SliderEvent::clone() const {
    // The flags need no passing on: the constructor gives false for both bubbles and cancelable.
    return std::make_unique<SliderEvent>(type(), m_value, m_clickTarget, m_triggerEvent, m_keyCode);
}

std::string SliderEvent::toString() const {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return "[SliderEvent type=\"" + type() + "\" value=" + rt::Value::numberToText(m_value) +
           " bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
           " keyCode=" + std::to_string(m_keyCode) + " triggerEvent=\"" + m_triggerEvent + "\" clickTarget=\"" +
           m_clickTarget + "\"]";
}

} // namespace game
