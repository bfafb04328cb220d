/*
 * Stores listeners by event type and sends each event from the topmost ancestor down to the target
 * and, if it bubbles, back up. dispatchEvent fixes the path first; runListeners then serves one
 * object at a time from a copy of its list. A type's entry in m_listeners is erased once its list
 * empties, and the two noteType methods keep FrameBroadcast's lists in step with those entries.
 */
#include "runtime/events/EventDispatcher.h"

#include "runtime/core/Trace.h"
#include "runtime/events/FrameBroadcast.h"

#include <algorithm>
#include <exception>

namespace rt {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Only an object that still listens for a frame event is in the broadcast lists.
    bool broadcasts = m_listeners.count(Event::ENTER_FRAME) || m_listeners.count(Event::EXIT_FRAME);
    // The broadcast lists hold plain pointers, so this one has to leave them before the object is
    // gone.
    if (auto* broadcast = FrameBroadcast::current(); broadcast && broadcasts) broadcast->forget(this);
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture, int priority,
                                       bool) {
    // Checked before m_listeners[type] below, which would create an empty entry for the type.
    if (!listener) return;
    auto& list = m_listeners[type];
    for (const auto& reg : list)
        if (!reg->removed && reg->useCapture == useCapture && reg->listener == listener) return;
    // Insert after every registration of equal or higher priority, so equal priorities keep registration order.
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& reg) { return reg->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes in at index 1 and a new 0 at the end.
    list.insert(pos, std::make_shared<Registration>(Registration{std::move(listener), priority, useCapture}));
    // Runs for each added listener, not just the first; FrameBroadcast::add ignores a dispatcher
    // it already has.
    noteTypeAdded(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto& list = it->second;
    for (auto reg = list.begin(); reg != list.end(); ++reg) {
        if ((*reg)->useCapture == useCapture && (*reg)->listener == listener) {
            // A dispatch in progress holds a snapshot; marking the registration keeps it from running there.
            (*reg)->removed = true;
            // The erase invalidates reg, so the loop must end here; addEventListener lets in no
            // second match.
            list.erase(reg);
            break;
        }
    }
    if (list.empty()) {
        m_listeners.erase(it);
        noteTypeRemoved(type);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = m_listeners.find(type);
    return it != m_listeners.end() && !it->second.empty();
}

// Capture listeners count too, and ancestors count even for an event that would not bubble to
// them.
bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Sending an event again from one of its own listeners must not overwrite the target and phase
    // the outer dispatch still uses. Preventing the clone's default leaves the original's as it
    // was.
    if (event.m_dispatching) {
        auto copy = event.clone();
        copy->m_dispatching = false;
        copy->m_defaultPrevented = false;
        copy->m_target = copy->m_currentTarget = nullptr;
        copy->m_phase = Event::Phase::None;
        return dispatchEvent(*copy);
    }
    // NOTE: a listener may drop the last reference to this object or to an ancestor; the protectors keep every
    // object on the path alive until the dispatch ends.
    std::vector<std::shared_ptr<Object>> protectors;
    // Nearest parent first: for a child in a box under a root, the path is box, root. Capture
    // walks it backwards (root, box) and bubbling forwards.
    std::vector<EventDispatcher*> path;
    for (EventDispatcher* d = eventParent(); d; d = d->eventParent())
        path.push_back(d);
    if (auto self = weak_from_this().lock()) protectors.push_back(std::move(self));
    for (auto* d : path)
        if (auto p = d->weak_from_this().lock()) protectors.push_back(std::move(p));

    event.m_dispatching = true;
    event.m_target = this;
    event.m_stopped = event.m_stoppedNow = false;

    event.m_phase = Event::Phase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !event.m_stopped; ++it)
        (*it)->runListeners(event, true);
    // The target's own capture listeners do not run, since its one pass takes only registrations
    // with useCapture false.
    if (!event.m_stopped) {
        event.m_phase = Event::Phase::AtTarget;
        runListeners(event, false);
    }
    if (event.m_bubbles) {
        event.m_phase = Event::Phase::Bubbling;
        for (auto* d : path) {
            if (event.m_stopped) break;
            d->runListeners(event, false);
        }
    }
    event.m_phase = Event::Phase::None;
    event.m_currentTarget = nullptr;
    event.m_dispatching = false;
    return !event.m_defaultPrevented;
}

void EventDispatcher::runListeners(Event& event, bool capturePhase) {
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end()) return;
    // The copy shares ownership of the registrations, so a listener can remove itself, or the
    // whole type, while it runs.
    RegistrationList snapshot = it->second;
    event.m_currentTarget = this;
    bool sawDead = false;
    for (const auto& reg : snapshot) {
        if (reg->removed || reg->useCapture != capturePhase) continue;
        if (!reg->listener.alive()) {
            sawDead = true;
            continue;
        }
        try {
            reg->listener(event);
        } catch (...) {
            traceCaughtException("in a listener of " + event.type());
        }
        if (event.m_stoppedNow) break;
    }
    if (sawDead) {
        // Looked up again because the listeners that ran may have changed or erased the entry.
        auto again = m_listeners.find(event.type());
        if (again == m_listeners.end()) return;
        auto& list = again->second;
        std::erase_if(list, [](const auto& reg) { return !reg->listener.alive(); });
        if (list.empty()) {
            std::string type = event.type();
            m_listeners.erase(again);
            noteTypeRemoved(type);
        }
    }
}

void EventDispatcher::noteTypeAdded(const std::string& type) {
    if (!FrameBroadcast::isBroadcastType(type)) return;
    if (auto* broadcast = FrameBroadcast::current()) broadcast->add(this, type);
}

void EventDispatcher::noteTypeRemoved(const std::string& type) {
    if (!FrameBroadcast::isBroadcastType(type)) return;
    if (auto* broadcast = FrameBroadcast::current()) broadcast->remove(this, type);
}

} // namespace rt
