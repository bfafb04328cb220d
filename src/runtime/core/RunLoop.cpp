/*
 * Merges posted tasks, timers and frame ticks into one time line. `advanceTo` picks whichever is
 * due first, sets the run's time to it and hands the work to `update` or `tick`. `update` raises
 * `m_updateDepth` while work runs and calls the update-end handler once it is back at zero; a
 * tick's first three phases share one such raise. The clock is read once, at construction;
 * afterwards only `advanceTo` moves the time.
 */
#include "runtime/core/RunLoop.h"

#include "runtime/core/Trace.h"

#include <algorithm>
#include <exception>

namespace rt {

RunLoop::RunLoop(Options options)
    : m_clock(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()),
      m_frameRate(options.frameRate) {
    m_now = m_clock->nowMs();
    m_nextTickMs = m_now + frameIntervalMs();
}

RunLoop::~RunLoop() {
    dropHandlers();
    endSingletons();
}

void RunLoop::dropHandlers() {
    m_frameHooks.clear();
    m_deliveryHooks.clear();
    for (auto& handler : m_phaseHandlers)
        handler = nullptr;
    m_updateEnd = nullptr;
}

// Each singleton leaves the map before it dies, so a destructor that looks it up cannot reach a
// half-destroyed object. One made by a destructor joins the order list and is taken down by the
// same loop.
void RunLoop::endSingletons() {
    while (!m_singletonOrder.empty()) {
        auto last = std::move(m_singletonOrder.back());
        m_singletonOrder.pop_back();
        for (auto it = m_singletons.begin(); it != m_singletons.end(); ++it)
            if (it->second == last) {
                m_singletons.erase(it);
                break;
            }
        last.reset();
    }
    m_singletons.clear();
    m_posted.clear();
}

void RunLoop::setFrameRate(double fps) {
    if (fps > 0) m_frameRate = fps;
}

void RunLoop::setPhaseHandler(FramePhase phase, std::function<void()> handler) {
    m_phaseHandlers[static_cast<size_t>(phase)] = std::move(handler);
}

void RunLoop::update(const std::function<void()>& fn) {
    ++m_updateDepth;
    try {
        fn();
    } catch (...) {
        traceCaughtException();
    }
    if (--m_updateDepth == 0) endUpdate();
}

void RunLoop::endUpdate() {
    if (m_updateEnd) m_updateEnd();
}

void RunLoop::post(std::function<void()> fn) { m_posted.push_back(std::move(fn)); }

void RunLoop::deliverPosted() {
    // Each task leaves the queue before it runs, so it may post more; those run in this same loop.
    while (!m_posted.empty()) {
        auto fn = std::move(m_posted.front());
        m_posted.pop_front();
        update(fn);
    }
}

void RunLoop::advanceTo(double ms, int maxTicks) {
    // Work done outside any update (set-up code, tests) ends here, before the next delivery.
    if (m_updateDepth == 0) endUpdate();
    // The copy lets a hook add hooks while this loop runs; the new ones first run at the next
    // call.
    for (auto& hook : std::vector<std::function<void()>>(m_deliveryHooks))
        hook();
    int ticks = 0;
    for (;;) {
        deliverPosted();
        std::optional<double> timerDue = m_timers.nextDue();
        // On a tie the timer goes before the tick. At 30 fps from 0, with one timer due at 20,
        // advanceTo(40) runs the timer at 20, the tick at about 33.3, and leaves the time at 40.
        bool timerFirst = timerDue && *timerDue <= m_nextTickMs;
        double next = timerFirst ? *timerDue : m_nextTickMs;
        if (next > ms) break;
        m_now = std::max(m_now, next);
        if (timerFirst) {
            if (auto callback = m_timers.popDue(m_now)) update(*callback);
            continue;
        }
        if (ticks == maxTicks) {
            // Too far behind: skip the missed frames rather than running them all.
            m_nextTickMs = ms + frameIntervalMs();
            break;
        }
        // Stepping from the due time, not from `ms`, keeps a late call from shifting the frame
        // rhythm.
        m_nextTickMs += frameIntervalMs();
        tick();
        ++ticks;
    }
    m_now = std::max(m_now, ms);
    deliverPosted();
}

void RunLoop::tick() {
    ++m_tickCount;
    for (FramePhase phase : kFramePhases) {
        m_phase = phase;
        runPhase(phase);
    }
    m_phase.reset();
}

void RunLoop::runHandler(FramePhase phase) {
    if (auto& handler = m_phaseHandlers[static_cast<size_t>(phase)]) handler();
}

void RunLoop::runPhase(FramePhase phase) {
    switch (phase) {
    case FramePhase::Advance:
        // Advance, enter frame and the frame scripts form one update, so that what the advance and ENTER_FRAME
        // listeners queue runs in the script phase. An exception ends the rest of that update's phases.
        ++m_updateDepth;
        m_phaseFailed = !guarded([this] { runHandler(FramePhase::Advance); });
        break;
    case FramePhase::EnterFrame:
        if (!m_phaseFailed)
            guarded([this] {
                for (auto& hook : std::vector<std::function<void()>>(m_frameHooks))
                    hook();
                runHandler(FramePhase::EnterFrame);
            });
        break;
    case FramePhase::FrameScripts:
        // Closes the update opened in Advance, also when that phase failed, so the depth stays
        // balanced.
        --m_updateDepth;
        endUpdate();
        break;
    case FramePhase::ExitFrame:
        update([this] { runHandler(FramePhase::ExitFrame); });
        break;
    case FramePhase::Render:
        runHandler(FramePhase::Render);
        break;
    }
}

bool RunLoop::guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception&) {
        traceCaughtException();
        return false;
    }
}

} // namespace rt
