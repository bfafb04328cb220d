/*
 * Keeps waiting callbacks in a map ordered by due time, then id. A second map from id to due time
 * lets cancel rebuild the ordered key, so both maps must change together.
 */
#include "runtime/core/TimerQueue.h"

namespace rt {

TimerQueue::Id TimerQueue::schedule(double dueMs, std::function<void()> callback) {
    Id id = ++m_next;
    m_entries.emplace(Key{dueMs, id}, std::move(callback));
    m_dueOf.emplace(id, dueMs);
    return id;
}

void TimerQueue::cancel(Id id) {
    auto it = m_dueOf.find(id);
    if (it == m_dueOf.end()) return;
    m_entries.erase(Key{it->second, id});
    m_dueOf.erase(it);
}

bool TimerQueue::pending(Id id) const { return m_dueOf.count(id) != 0; }

std::optional<double> TimerQueue::nextDue() const {
    if (m_entries.empty()) return std::nullopt;
    return m_entries.begin()->first.due;
}

std::optional<std::function<void()>> TimerQueue::popDue(double nowMs) {
    if (m_entries.empty() || m_entries.begin()->first.due > nowMs) return std::nullopt;
    // Taking the entry out before its callback runs leaves that callback free to schedule or
    // cancel.
    auto node = m_entries.extract(m_entries.begin());
    m_dueOf.erase(node.key().id);
    return std::move(node.mapped());
}

} // namespace rt
