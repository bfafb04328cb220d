#pragma once

#include "webgame/utils/ListenerItem.h"

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"

#include <string>
#include <vector>

namespace game {

// The subscriptions of one owner (a step, a tool, a menu) to runtime event sources, so that the owner can undo
// them all at once in its dispose. Sources that have gone meanwhile are passed over.
class EventMap {
public:
    EventMap() = default;
    // Not copyable: two maps undoing the same subscriptions would remove them twice. Moving hands the records over.
    EventMap(const EventMap&) = delete;
    EventMap& operator=(const EventMap&) = delete;
    EventMap(EventMap&&) = default;
    EventMap& operator=(EventMap&&) = default;

    // Subscribes at the source with the given options and records the subscription unless an equal one (same
    // source, type, listener and capture flag) is recorded already. Priority and weak are not recorded.
    void addListener(rt::EventDispatcher* source, const std::string& eventType, const rt::Listener& listener,
                     bool useCapture = false, int priority = 0, bool weakReference = false);
    // Unsubscribes at the source and forgets the first equal record, if any.
    void removeListener(rt::EventDispatcher* source, const std::string& eventType, const rt::Listener& listener,
                        bool useCapture = false);
    // Unsubscribes every record, front first, and leaves the registry empty (it can be filled again).
    void removeAllListener();

    // The records, in the order they were made.
    const std::vector<ListenerItem>& items() const { return m_items; }

private:
    std::vector<ListenerItem> m_items;
};

} // namespace game
