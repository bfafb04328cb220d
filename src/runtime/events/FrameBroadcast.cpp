/*
 * Sends the two frame events straight to the dispatchers that listen for them, in the order they
 * subscribed. Each event has a list of entries, order, and a map, place, from a dispatcher to its
 * index there; the two must change together.
 */
#include "runtime/events/FrameBroadcast.h"

#include "runtime/events/EventDispatcher.h"

namespace rt {

bool FrameBroadcast::isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME;
}

// Anything but ENTER_FRAME gets the exit list, so the type must already be known to be a broadcast
// type.
FrameBroadcast::Listeners& FrameBroadcast::listFor(const std::string& type) {
    return type == Event::ENTER_FRAME ? m_enterFrame : m_exitFrame;
}

// A dispatcher that left and subscribed again has a new serial, so its old snapshot entry no
// longer matches and it waits for the next send.
bool FrameBroadcast::Listeners::has(const Entry& entry) const {
    auto it = place.find(entry.dispatcher);
    return it != place.end() && order[it->second].serial == entry.serial;
}

void FrameBroadcast::Listeners::remove(EventDispatcher* dispatcher) {
    auto it = place.find(dispatcher);
    if (it == place.end()) return;
    order[it->second].dispatcher = nullptr;
    place.erase(it);
    // Close the holes once they outnumber the listeners, so the list stays within twice its live size.
    if (order.size() < 2 * place.size() + 16) return;
    // With 4 listeners left, this point is reached at 24 slots. Entries move down in place,
    // keeping their order and serials.
    size_t kept = 0;
    for (const Entry& entry : order) {
        if (!entry.dispatcher) continue;
        place[entry.dispatcher] = kept;
        order[kept++] = entry;
    }
    order.resize(kept);
}

void FrameBroadcast::add(EventDispatcher* dispatcher, const std::string& type) {
    auto& list = listFor(type);
    auto [it, inserted] = list.place.try_emplace(dispatcher, list.order.size());
    if (inserted) list.order.push_back({dispatcher, m_nextSerial++});
}

void FrameBroadcast::remove(EventDispatcher* dispatcher, const std::string& type) { listFor(type).remove(dispatcher); }

void FrameBroadcast::forget(EventDispatcher* dispatcher) {
    m_enterFrame.remove(dispatcher);
    m_exitFrame.remove(dispatcher);
}

void FrameBroadcast::send(const std::string& type) {
    auto& list = listFor(type);
    if (list.place.empty()) return;
    std::vector<Entry> own;
    const bool outermost = !m_sending;
    // A nested send needs its own vector, as the outer loop is still walking m_snapshot.
    std::vector<Entry>& snapshot = outermost ? m_snapshot : own;
    snapshot.assign(list.order.begin(), list.order.end());
    m_sending = true;
    try {
        for (const Entry& entry : snapshot) {
            // A listener may have destroyed or unsubscribed a later object; only still-registered ones are sent to.
            if (!entry.dispatcher || !list.has(entry)) continue;
            // A new event for each dispatcher, so stopping it in one does not affect the next.
            Event event(type);
            entry.dispatcher->dispatchEvent(event);
        }
    } catch (...) {
        if (outermost) m_sending = false;
        throw;
    }
    if (outermost) m_sending = false;
}

size_t FrameBroadcast::count(const std::string& type) const {
    return (type == Event::ENTER_FRAME ? m_enterFrame : m_exitFrame).place.size();
}

} // namespace rt
