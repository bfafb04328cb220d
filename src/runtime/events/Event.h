#pragma once

#include <memory>
#include <string>

namespace rt {

class EventDispatcher;

// An event travelling through the display tree or sent by a service object.
class Event {
public:
    enum class Phase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

    // Display-list and frame events.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    // Application events (sent by the app object).
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* NETWORK_CHANGE = "networkChange";
    // General-purpose events.
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;

    // A fresh copy of this event (same type and payload, not yet dispatched); subclasses override.
    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    Phase eventPhase() const { return m_phase; }
    // The object the event was sent to, and the one whose listeners run now. Valid during dispatch.
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    template <class T> T* targetAs() const { return dynamic_cast<T*>(m_target); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(m_currentTarget); }

    // Stops the event after the listeners of the current object have run.
    void stopPropagation() { m_stopped = true; }
    // Stops the event at once: no further listener runs, not even on the current object.
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    // Cancels the default action of a cancelable event.
    void preventDefault() {
        if (m_cancelable) m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;

    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    Phase m_phase = Phase::None;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_stopped = false;
    bool m_stoppedNow = false;
    bool m_defaultPrevented = false;
    bool m_dispatching = false;
};

} // namespace rt
