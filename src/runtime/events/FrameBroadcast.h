#pragma once

#include "runtime/core/Current.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class EventDispatcher;

// The objects that listen for ENTER_FRAME or EXIT_FRAME, wherever they are (on the display list or not), in the
// order they first listened. The frame loop sends those events through it; the run owns one, which event
// dispatchers reach as `FrameBroadcast::current()`.
//
// Every operation costs the same however many objects listen: a list in registration order with holes where
// objects left (closed up once holes outnumber the listeners), and an index from object to its place. Each entry
// carries the serial of its registration, so a send that meets an object which left and listened again (or a new
// object at a dead one's address) during the send passes over it, as it would a removed one.
class FrameBroadcast : public Current<FrameBroadcast> {
public:
    FrameBroadcast() = default;

    static bool isBroadcastType(const std::string& type);

    void add(EventDispatcher* dispatcher, const std::string& type);
    void remove(EventDispatcher* dispatcher, const std::string& type);
    // Called by a dispatcher that is being destroyed.
    void forget(EventDispatcher* dispatcher);
    // Sends a plain event of the type to every listening object; one that stops listening or is destroyed before
    // its turn is skipped, one that starts listening during the send waits for the next.
    void send(const std::string& type);
    size_t count(const std::string& type) const;

private:
    struct Entry {
        EventDispatcher* dispatcher; // null once it left
        uint64_t serial;
    };
    struct Listeners {
        std::vector<Entry> order;
        std::unordered_map<EventDispatcher*, size_t> place; // index into order
        bool has(const Entry& entry) const;
        void remove(EventDispatcher* dispatcher);
    };

    Listeners& listFor(const std::string& type);

    Listeners m_enterFrame;
    Listeners m_exitFrame;
    uint64_t m_nextSerial = 1;
    // The copy of the list a send walks, kept from frame to frame so that a send allocates nothing; a send inside
    // a send (a listener that sends) walks a copy of its own.
    std::vector<Entry> m_snapshot;
    bool m_sending = false;
};

} // namespace rt
