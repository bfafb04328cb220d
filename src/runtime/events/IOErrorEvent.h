#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A failed load, request or file operation; text says what failed.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    IOErrorEvent(std::string type, std::string text, int errorID = 0)
        : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<IOErrorEvent>(*this); }

    std::string text;
    int errorID;
};

} // namespace rt
