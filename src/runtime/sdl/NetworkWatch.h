#pragma once

#include <memory>

namespace rt {

class Runtime;

// Raises the app's network-change notice on the desktop, as a phone's system does, so that a service request that
// failed at start (the publisher's auth) is tried again once the network is back.
//
// It listens to the system's network monitor, pumped between deliveries; a burst of changes (a link coming up
// reports several) gives one notice. Where the system has no monitor it raises the notice by itself, a bounded
// number of times with growing pauses — what a failed start is worth retrying, without a request every few
// seconds for the rest of the run.
//
// Lifetime: make it after the runtime and drop it before; the runtime may outlive it (its hooks then do nothing).
class NetworkWatch {
public:
    enum class Source {
        System,   // the system's monitor (falls back when the system has none)
        Fallback, // notices on the back-off below only
    };

    // The fallback's first pause; each later pause is twice the one before.
    static constexpr double kFallbackFirstMs = 30 * 1000;
    // How many notices the fallback raises in all (30 s, 1, 2, 4 and 8 minutes apart: about a quarter of an hour).
    static constexpr int kFallbackNotices = 5;
    // System changes within this time of a notice are held back and then given as one.
    static constexpr double kQuietMs = 1000;

    explicit NetworkWatch(Runtime& runtime, Source source = Source::System);
    ~NetworkWatch();
    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;

    // What it listens to: Fallback when asked for it or when the system has no monitor.
    Source source() const;
    int noticesRaised() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace rt
