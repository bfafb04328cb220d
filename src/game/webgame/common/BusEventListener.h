#pragma once

#include "webgame/common/BusEvent.h"

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

// The game's event bus: steps, menus and helpers talk to the step sequencer and to each other through it without
// knowing each other. Delivery is synchronous and re-entrant, with the dispatcher's rules:
// - handlers of a type run one after the other in the order they subscribed, and send returns after the last;
// - a handler may send further events, each delivered at once inside the outer send;
// - a handler unsubscribed during a send before its turn does not run in that send (it is no longer subscribed
//   when its turn comes); one subscribed during a send first hears the next send;
// - subscribing the same handler to the same type twice keeps one subscription;
// - an exception escaping a handler is written to the debug log and the remaining handlers still run.
class BusEventListener : public rt::EventDispatcher {
public:
    // Subscribes a handler to a type. Handlers are runtime listeners: Listener::of(this, &T::method) with a
    // method taking BusEvent&, or a listener made by handler() and kept by its maker for remove.
    void add(const std::string& type, const rt::Listener& handler);
    // Unsubscribes that handler from that type; unknown handlers are ignored.
    void remove(const std::string& type, const rt::Listener& handler);
    // Builds a BusEvent from the four values and delivers it to the type's handlers.
    void send(const std::string& type, rt::Value data = {}, std::optional<std::string> dataType = std::nullopt,
              std::optional<std::string> copyEvent = std::nullopt);

    // Wraps a function taking a BusEvent into a handler with identity of its own.
    static rt::Listener handler(std::function<void(BusEvent&)> fn);

    std::string typeName() const override { return "BusEventListener"; }
};

} // namespace game
