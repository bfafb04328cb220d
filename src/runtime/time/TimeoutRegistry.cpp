#include "runtime/time/TimeoutRegistry.h"

#include "runtime/core/RunLoop.h"

#include <stdexcept>

namespace rt {

namespace {

RunLoop& currentRuntime() {
    auto* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("TimeoutRegistry: no runtime is running");
    return *runtime;
}

double periodFor(double delayMs, TimeoutRegistry::Repeat repeat) {
    double floor = repeat == TimeoutRegistry::Repeat::Forever ? TimeoutRegistry::kMinimumIntervalMs : 0;
    // NaN fails every comparison, so it takes the floor too.
    return delayMs >= floor ? delayMs : floor;
}

} // namespace

TimeoutRegistry::TimeoutRegistry() : m_runtime(currentRuntime()) {}

unsigned TimeoutRegistry::add(std::function<void()> fn, double delayMs, Repeat repeat) {
    unsigned id = ++m_lastId;
    Entry entry{std::make_shared<std::function<void()>>(std::move(fn)), periodFor(delayMs, repeat), repeat};
    entry.dueMs = m_runtime.getTimer() + entry.periodMs;
    auto& stored = m_entries.emplace(id, std::move(entry)).first->second;
    queue(id, stored);
    return id;
}

void TimeoutRegistry::clear(unsigned id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return;
    m_runtime.timers().cancel(it->second.queued);
    m_entries.erase(it);
}

void TimeoutRegistry::queue(unsigned id, Entry& entry) {
    // The queue only ever runs while the runtime and so this singleton are alive.
    entry.queued = m_runtime.timers().schedule(entry.dueMs, [this, id] { deliver(id); });
}

void TimeoutRegistry::deliver(unsigned id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return;
    // Hold the function: the callback may clear its own id, which destroys the entry.
    std::shared_ptr<std::function<void()>> fn = it->second.fn;
    if (it->second.repeat == Repeat::Forever) {
        it->second.dueMs += it->second.periodMs;
        queue(id, it->second);
    } else {
        m_entries.erase(it);
    }
    if (*fn) (*fn)();
}

} // namespace rt
