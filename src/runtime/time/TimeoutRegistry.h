#pragma once

#include "runtime/core/TimerQueue.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace rt {

class RunLoop;

// The run's one-shot delays and intervals by id (what setTimeout and setInterval hand out), a per-run singleton.
// Ids start at 1 in every runtime and are never reused within it. Each callback is delivered by the runtime's
// TimerQueue, so it runs as one update of its own; an interval's next firing is due at the previous due time plus
// its period, and is queued before the callback runs, so an exception in the callback does not end the interval.
class TimeoutRegistry {
public:
    enum class Repeat { Once, Forever };

    // Binds to the current runtime.
    TimeoutRegistry();
    TimeoutRegistry(const TimeoutRegistry&) = delete;
    TimeoutRegistry& operator=(const TimeoutRegistry&) = delete;

    // Queues fn `delayMs` from now (negative or NaN: 0; an interval's period is at least 1 ms); returns its id.
    unsigned add(std::function<void()> fn, double delayMs, Repeat repeat);
    // Withdraws a delay or an interval; unknown or finished ids are ignored. Safe inside the callback itself.
    void clear(unsigned id);
    // Delays and intervals still waiting.
    size_t size() const { return m_entries.size(); }

    static constexpr double kMinimumIntervalMs = 1;

private:
    struct Entry {
        std::shared_ptr<std::function<void()>> fn;
        double periodMs;
        Repeat repeat;
        double dueMs = 0;
        TimerQueue::Id queued = 0;
    };

    void queue(unsigned id, Entry& entry);
    void deliver(unsigned id);

    RunLoop& m_runtime;
    std::unordered_map<unsigned, Entry> m_entries;
    unsigned m_lastId = 0;
};

} // namespace rt
