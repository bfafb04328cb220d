#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A status notice, as native extensions and HTTP answers send them: a code and a level text.
class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    static constexpr const char* HTTP_STATUS = "httpStatus";

    StatusEvent(std::string type, std::string code, std::string level, int status = 0)
        : Event(std::move(type)), code(std::move(code)), level(std::move(level)), status(status) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<StatusEvent>(*this); }

    std::string code;
    std::string level;
    int status;
};

} // namespace rt
