/*
 * Keeps one list of dispatchers for each of the two frame events and sends an event to every
 * object on a list. EventDispatcher keeps the lists current, and send works from a copy because
 * listeners may change them while it runs.
 */
#include "runtime/events/FrameBroadcast.h"

#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

bool FrameBroadcast::isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME;
}

std::vector<EventDispatcher*>& FrameBroadcast::listFor(const std::string& type) {
    return type == Event::ENTER_FRAME ? m_enterFrame : m_exitFrame;
}

void FrameBroadcast::add(EventDispatcher* dispatcher, const std::string& type) {
    auto& list = listFor(type);
    if (std::find(list.begin(), list.end(), dispatcher) == list.end()) list.push_back(dispatcher);
}

void FrameBroadcast::remove(EventDispatcher* dispatcher, const std::string& type) {
    std::erase(listFor(type), dispatcher);
}

void FrameBroadcast::forget(EventDispatcher* dispatcher) {
    std::erase(m_enterFrame, dispatcher);
    std::erase(m_exitFrame, dispatcher);
}

void FrameBroadcast::send(const std::string& type) {
    auto& list = listFor(type);
    if (list.empty()) return;
    std::vector<EventDispatcher*> own;
    // A nested send must not refill m_snapshot, because the outer loop is still iterating over it.
    const bool outermost = !m_sending;
    std::vector<EventDispatcher*>& snapshot = outermost ? m_snapshot : own;
    snapshot.assign(list.begin(), list.end());
    m_sending = true;
    try {
        for (auto* d : snapshot) {
            // A listener may have destroyed or unsubscribed a later object; only still-registered ones are sent to.
            if (std::find(list.begin(), list.end(), d) == list.end()) continue;
            // Each object gets its own event, so stopping one has no effect on the next object.
            Event event(type);
            d->dispatchEvent(event);
        }
    } catch (...) {
        // Left set, the flag would make every later send count as nested and allocate its own
        // copy.
        if (outermost) m_sending = false;
        throw;
    }
    if (outermost) m_sending = false;
}

size_t FrameBroadcast::count(const std::string& type) const {
    return type == Event::ENTER_FRAME ? m_enterFrame.size() : m_exitFrame.size();
}

} // namespace rt
