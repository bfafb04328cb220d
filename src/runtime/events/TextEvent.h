#pragma once

#include "runtime/events/Event.h"

namespace rt {

// Text input or a click on an "event:" link of a text field (text is the link's address without "event:").
class TextEvent : public Event {
public:
    static constexpr const char* LINK = "link";
    static constexpr const char* TEXT_INPUT = "textInput";

    TextEvent(std::string type, std::string text, bool bubbles = true)
        : Event(std::move(type), bubbles, false), text(std::move(text)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TextEvent>(*this); }

    std::string text;
};

} // namespace rt
