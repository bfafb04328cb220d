#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"

#include <memory>
#include <string>

namespace game {

// One subscription kept by an EventMap: the source, the event type, the listener and the capture flag.
struct ListenerItem {
    ListenerItem(rt::EventDispatcher* dispatcher, std::string eventType, rt::Listener listener, bool useCapture)
        : dispatcher(dispatcher), eventType(std::move(eventType)), listener(std::move(listener)),
          useCapture(useCapture), m_guard(dispatcher ? dispatcher->weak_from_this() : std::weak_ptr<rt::Object>()),
          m_guarded(!m_guard.expired()) {}

    // The event source, valid while sourceAlive().
    rt::EventDispatcher* dispatcher;
    std::string eventType;
    rt::Listener listener;
    bool useCapture;

    // False once a shared-owned source has gone (art replaced by the timeline before its owner disposed).
    bool sourceAlive() const { return !m_guarded || !m_guard.expired(); }

    // Equal when all four fields are equal; a source is the same object only if it is the same instance, not a
    // later one that happens to live at the same address.
    bool operator==(const ListenerItem& other) const {
        bool sameSource = dispatcher == other.dispatcher && !m_guard.owner_before(other.m_guard) &&
                          !other.m_guard.owner_before(m_guard);
        return sameSource && eventType == other.eventType && listener == other.listener &&
               useCapture == other.useCapture;
    }

private:
    std::weak_ptr<rt::Object> m_guard;
    bool m_guarded;
};

} // namespace game
