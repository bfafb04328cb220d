#include "runtime/time/Timer.h"

#include "runtime/core/RunLoop.h"
#include "runtime/events/TimerEvent.h"

#include <cmath>
#include <stdexcept>

namespace rt {

namespace {

RunLoop& requireRuntime() {
    auto* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("Timer: no runtime is running");
    return *runtime;
}

} // namespace

Timer::Timer(double delayMs, int repeatCount)
    : m_delay(checkedDelay(delayMs)), m_repeatCount(repeatCount < 0 ? 0 : repeatCount) {}

Timer::~Timer() {
    // A queue-held timer dies only when its queue let go of the callback, so there is nothing to withdraw (and the
    // queue may be in the middle of its own destruction).
    if (!m_heldByQueue && hasPending()) m_runtime->timers().cancel(m_pending);
}

double Timer::checkedDelay(double delayMs) {
    if (!std::isfinite(delayMs) || delayMs < 0)
        throw std::invalid_argument("Timer: the delay must be a finite, non-negative number of milliseconds");
    return delayMs < kMinimumDelayMs ? kMinimumDelayMs : delayMs;
}

void Timer::start() {
    if (m_running) return;
    m_running = true;
    scheduleAt(requireRuntime().getTimer() + m_delay);
}

void Timer::stop() {
    m_running = false;
    cancelPending();
}

void Timer::reset() {
    stop();
    m_currentCount = 0;
}

void Timer::setDelay(double delayMs) {
    m_delay = checkedDelay(delayMs);
    if (!hasPending()) return;
    cancelPending();
    scheduleAt(requireRuntime().getTimer() + m_delay);
}

void Timer::setRepeatCount(int count) {
    m_repeatCount = count < 0 ? 0 : count;
    if (m_running && m_repeatCount > 0 && m_currentCount >= m_repeatCount) stop();
}

void Timer::scheduleAt(double dueMs) {
    RunLoop& runtime = requireRuntime();
    auto ticket = std::make_shared<char>();
    std::function<void()> callback;
    if (auto self = std::static_pointer_cast<Timer>(weak_from_this().lock())) {
        callback = [self, ticket] { self->fire(); };
        m_heldByQueue = true;
    } else {
        callback = [this, ticket] { fire(); };
        m_heldByQueue = false;
    }
    m_ticket = ticket;
    m_runtime = &runtime;
    m_dueMs = dueMs;
    m_pending = runtime.timers().schedule(dueMs, std::move(callback));
}

void Timer::cancelPending() {
    if (!hasPending()) return;
    // NOTE: the queued callback may hold the last reference to this timer; keep it alive until we return.
    auto protector = weak_from_this().lock();
    m_ticket.reset();
    m_runtime->timers().cancel(m_pending);
    m_pending = 0;
}

void Timer::fire() {
    // The callback being delivered is the pending one; from here on a ticket means a listener started a new wait.
    m_ticket.reset();
    m_pending = 0;
    ++m_currentCount;
    dispatchEvent(TimerEvent(TimerEvent::TIMER));
    if (!m_running || hasPending()) return;
    if (m_repeatCount > 0 && m_currentCount >= m_repeatCount) {
        m_running = false;
        dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
        return;
    }
    scheduleAt(m_dueMs + m_delay);
}

} // namespace rt
