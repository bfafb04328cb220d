#pragma once

#include <string>
#include <vector>

namespace rt {

class EventDispatcher;

// The objects that listen for ENTER_FRAME or EXIT_FRAME, wherever they are (on the display list or not), in the
// order they first listened. The frame loop sends those events through it.
class FrameBroadcast {
public:
    static bool isBroadcastType(const std::string& type);

    void add(EventDispatcher* dispatcher, const std::string& type);
    void remove(EventDispatcher* dispatcher, const std::string& type);
    // Called by a dispatcher that is being destroyed.
    void forget(EventDispatcher* dispatcher);
    // Sends a plain event of the type to every listening object; one that stops listening or is destroyed before
    // its turn is skipped.
    void send(const std::string& type);
    size_t count(const std::string& type) const;

private:
    std::vector<EventDispatcher*>& listFor(const std::string& type);

    std::vector<EventDispatcher*> m_enterFrame;
    std::vector<EventDispatcher*> m_exitFrame;
    // The copy of the list a send walks, kept from frame to frame so that a send allocates nothing; a send inside
    // a send (a listener that sends) walks a copy of its own.
    std::vector<EventDispatcher*> m_snapshot;
    bool m_sending = false;
};

} // namespace rt
