#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace rt {

// Callbacks due at clock times, delivered by the runtime between ticks in time order (equal times in the order
// they were scheduled). Timers, timeouts and intervals are built on it.
class TimerQueue {
public:
    using Id = uint64_t;

    Id schedule(double dueMs, std::function<void()> callback);
    // Cancelling an unknown or delivered id does nothing.
    void cancel(Id id);
    bool pending(Id id) const;
    std::optional<double> nextDue() const;
    // Removes and returns the earliest callback due at or before nowMs, if any.
    std::optional<std::function<void()>> popDue(double nowMs);
    size_t size() const { return m_entries.size(); }

private:
    struct Key {
        double due;
        Id id;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    std::map<Key, std::function<void()>> m_entries;
    std::map<Id, double> m_dueOf;
    Id m_next = 0;
};

} // namespace rt
