#pragma once

#include "runtime/core/Object.h"
#include "runtime/events/Event.h"
#include "runtime/events/Listener.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// The base of everything that sends events. Listeners run by priority (higher first), equal priorities in
// registration order. A dispatch walks a snapshot of the path and of each listener list: a listener removed
// before its turn does not run, one added during the dispatch waits for the next. An exception escaping a
// listener is written to the debug log and the dispatch goes on.
class EventDispatcher : public Object {
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // Adding an equal listener again for the same type and phase keeps the first registration. The `weak` flag is
    // accepted for compatibility: listeners never own their objects (see Listener).
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0,
                          bool weak = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // True when this object or an ancestor on the event path listens for the type.
    bool willTrigger(const std::string& type) const;

    // Sends the event along its path (capture, target, bubble). Returns false when its default was prevented.
    // An event that is being dispatched already is sent as a fresh clone.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }

    // The next object up the event path (the display parent); none for plain dispatchers.
    virtual EventDispatcher* eventParent() const { return nullptr; }

    std::string typeName() const override { return "EventDispatcher"; }

private:
    struct Registration {
        Listener listener;
        int priority;
        bool useCapture;
        bool removed = false;
    };
    using RegistrationList = std::vector<std::shared_ptr<Registration>>;

    void runListeners(Event& event, bool capturePhase);
    void noteTypeAdded(const std::string& type);
    void noteTypeRemoved(const std::string& type);

    std::map<std::string, RegistrationList, std::less<>> m_listeners;
};

} // namespace rt
