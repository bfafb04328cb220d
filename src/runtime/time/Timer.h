#pragma once

#include "runtime/core/TimerQueue.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace rt {

class RunLoop;

// A repeating clock signal: sends TimerEvent::TIMER every `delay` ms while running, and TIMER_COMPLETE after the
// last of `repeatCount` firings (0 repeats forever). Firings are queued on the current runtime's TimerQueue, each
// due at the previous due time plus the delay, so a timer never drifts.
//
// Lifetime: while running, a timer made by rt::make is held by its queued firing, so a started timer that nobody
// references still fires; stopping it (or its last firing) releases that hold. When the runtime ends, its queue
// drops the firings and with them the timers nobody else holds. A timer not owned by a shared_ptr (a member by
// value) is kept by its owner instead, and its destructor withdraws its pending firing.
//
// Rules chosen where callers could be surprised:
// - Delays below kMinimumDelayMs are raised to it (a zero-delay repeating timer would fire forever without the
//   clock moving). A negative, NaN or infinite delay throws std::invalid_argument.
// - Whether a firing was the last is decided after its TIMER listeners ran, so they may raise repeatCount to go
//   on. A listener that stops or restarts the timer (stop/reset then start) keeps TIMER_COMPLETE from being sent.
// - Setting repeatCount to a value in 1..currentCount while running stops the timer at once, without
//   TIMER_COMPLETE. A negative repeatCount means 0 (forever).
// - Changing the delay of a waiting timer restarts its wait from now; changed inside a TIMER listener it sets the
//   distance to the next firing.
class Timer : public EventDispatcher {
public:
    static constexpr double kMinimumDelayMs = 1;

    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Starts waiting for the next firing, from now; does nothing when running.
    void start();
    // Stops without touching currentCount; a later start waits a whole delay again.
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

    // Firings since the timer was made or last reset.
    int currentCount() const { return m_currentCount; }
    bool running() const { return m_running; }
    // Milliseconds between firings.
    double delay() const { return m_delay; }
    void setDelay(double delayMs);
    // Total firings before the timer completes; 0 is forever.
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count);

    std::string typeName() const override { return "Timer"; }

private:
    static double checkedDelay(double delayMs);
    void scheduleAt(double dueMs);
    void cancelPending();
    bool hasPending() const { return !m_ticket.expired(); }
    void fire();

    double m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    bool m_running = false;
    // Due time of the pending (or the firing being delivered) and where it is queued.
    double m_dueMs = 0;
    RunLoop* m_runtime = nullptr;
    TimerQueue::Id m_pending = 0;
    // Shares the life of the queued callback: expired once it ran, was cancelled or its queue went away.
    std::weak_ptr<void> m_ticket;
    // True when the queued callback owns this timer (it was made by rt::make).
    bool m_heldByQueue = false;
};

} // namespace rt
