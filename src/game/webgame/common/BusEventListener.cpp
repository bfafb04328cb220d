#include "webgame/common/BusEventListener.h"

namespace game {

void BusEventListener::add(const std::string& type, const rt::Listener& handler) { addEventListener(type, handler); }

void BusEventListener::remove(const std::string& type, const rt::Listener& handler) {
    removeEventListener(type, handler);
}

void BusEventListener::send(const std::string& type, rt::Value data, std::optional<std::string> dataType,
                            std::optional<std::string> copyEvent) {
    // A fresh event per send, so a send from inside a handler never disturbs the delivery around it.
    BusEvent event(type, std::move(data), std::move(dataType), std::move(copyEvent));
    dispatchEvent(event);
}

rt::Listener BusEventListener::handler(std::function<void(BusEvent&)> fn) {
    return rt::Listener([fn = std::move(fn)](rt::Event& event) {
        if (auto* busEvent = dynamic_cast<BusEvent*>(&event)) fn(*busEvent);
    });
}

} // namespace game
