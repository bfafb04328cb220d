/*
 * Carries two unsigned 64-bit byte counts to listeners, with no check that loaded stays within
 * total; cloning copies both counts and the type.
 */
#pragma once

#include "runtime/events/Event.h"

#include <cstdint>

namespace rt {

// Progress of a download or a load.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::string type, uint64_t bytesLoaded, uint64_t bytesTotal)
        : Event(std::move(type)), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ProgressEvent>(*this); }

    uint64_t bytesLoaded;
    uint64_t bytesTotal;
};

} // namespace rt
