#pragma once

#include "runtime/core/Value.h"
#include "runtime/events/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// What a bus subscriber receives: the event type (a GameType constant) and its payload. It is a runtime event so
// that the bus can be an ordinary event dispatcher and handlers keep the runtime's listener identity.
class BusEvent : public rt::Event {
public:
    BusEvent(std::string type, rt::Value data = {}, std::optional<std::string> dataType = std::nullopt,
             std::optional<std::string> copyEvent = std::nullopt)
        : rt::Event(std::move(type)), data(std::move(data)), dataType(std::move(dataType)),
          copyEvent(std::move(copyEvent)) {}

    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<BusEvent>(*this); }

    // The payload: a number, a record, or none.
    rt::Value data;
    // A qualifier of the payload; the step sequencer understands "add", "remove" and "stay".
    std::optional<std::string> dataType;
    // The type of a follow-up event that a relay sends on with the same data and dataType.
    std::optional<std::string> copyEvent;
};

} // namespace game
