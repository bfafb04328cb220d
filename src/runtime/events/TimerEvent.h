#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A timer's tick, or its last one.
class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TimerEvent>(*this); }
};

} // namespace rt
