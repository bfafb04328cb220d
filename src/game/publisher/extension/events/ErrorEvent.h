#pragma once

#include "runtime/events/Event.h"

#include <memory>
#include <string>

namespace game::extension {

// An error the publisher's native extension reported; `text` is its message.
class ErrorEvent : public rt::Event {
public:
    static constexpr const char* ERROR = "error";

    ErrorEvent(std::string type, std::string text) : rt::Event(std::move(type)), text(std::move(text)) {}
    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ErrorEvent>(*this); }

    std::string text;
};

} // namespace game::extension
