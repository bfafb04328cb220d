#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/Current.h"
#include "runtime/core/FramePhase.h"
#include "runtime/core/Log.h"
#include "runtime/core/TimerQueue.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

// The loop of one run, knowing nothing of what it drives: the clock, timers, posted tasks, updates, the frame tick
// and its phases, the log and a registry of per-run singletons. The layers above attach what a phase does (the
// display walk, the frame events, drawing) and what ends an update (the frame-script drain); `rt::Runtime` puts
// them together. Code below the display reaches its run as `RunLoop::current()`.
//
// Time moves only through advanceTo: due timers, posted tasks and frame ticks are delivered in time order, each
// delivery one update. A tick runs the phases of FramePhase in their order (docs/runtime.md).
class RunLoop : public Current<RunLoop> {
public:
    struct Options {
        double frameRate = 30;
        std::unique_ptr<Clock> clock; // default: a virtual clock
    };

    explicit RunLoop(Options options);
    virtual ~RunLoop();

    using Current<RunLoop>::current;

    Clock& clock() { return *m_clock; }
    Log& log() { return m_log; }
    TimerQueue& timers() { return m_timers; }

    // --- time ---
    // Milliseconds since the run started, as of the delivery being handled.
    double getTimer() const { return m_now; }
    double frameRate() const { return m_frameRate; }
    // Ticks from the next one on come at the new rate; a rate that is not above zero is ignored.
    void setFrameRate(double fps);
    double frameIntervalMs() const { return 1000.0 / m_frameRate; }
    // Delivers, in time order, everything due up to `ms`: posted tasks, timers, frame ticks. At most `maxTicks`
    // ticks run; when more were due the frame clock skips ahead (a slow machine drops frames, not time).
    void advanceTo(double ms, int maxTicks = 1 << 30);
    // When the next frame tick is due.
    double nextTickTime() const { return m_nextTickMs; }
    // Runs one frame tick now: every FramePhase in order.
    void tick();
    uint64_t tickCount() const { return m_tickCount; }
    // The phase of the tick being run; none between ticks.
    std::optional<FramePhase> phase() const { return m_phase; }
    bool inAdvancePhase() const { return m_phase == FramePhase::Advance; }

    // --- updates ---
    // Runs fn as one update: exceptions are logged, and the update-end handler runs when the outermost update
    // ends.
    void update(const std::function<void()>& fn);
    // Queues fn to be delivered as its own update at the next delivery (web answers, decoded pictures, notices).
    void post(std::function<void()> fn);

    // --- what the layers above attach ---
    // The work of a phase: the walk of Advance, the event of EnterFrame (after the frame hooks) and of ExitFrame,
    // the drawing of Render. FrameScripts has none: it ends the update Advance began.
    void setPhaseHandler(FramePhase phase, std::function<void()> handler);
    // Runs at the end of every outermost update and before each delivery (the frame-script drain).
    void setUpdateEndHandler(std::function<void()> handler) { m_updateEnd = std::move(handler); }
    // Functions run at the start of each tick's enter-frame phase, before its handler (the tween manager).
    void addFrameHook(std::function<void()> hook) { m_frameHooks.push_back(std::move(hook)); }
    // Functions run whenever the run delivers (each advanceTo), to collect answers that arrived meanwhile (network
    // transfers); they post what they collect.
    void addDeliveryHook(std::function<void()> hook) { m_deliveryHooks.push_back(std::move(hook)); }
    // Called in the render phase of each tick (the renderer draws when something changed).
    void setRenderHook(std::function<void()> hook) { setPhaseHandler(FramePhase::Render, std::move(hook)); }

    // --- singletons ---
    // The run's single instance of T, made on first use, destroyed (last made first) when the run ends.
    template <class T> T& singleton() {
        auto it = m_singletons.find(std::type_index(typeid(T)));
        if (it != m_singletons.end()) return *static_cast<T*>(it->second.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        m_singletons.emplace(std::type_index(typeid(T)), made);
        m_singletonOrder.push_back(std::move(made));
        return ref;
    }
    template <class T> T* findSingleton() {
        auto it = m_singletons.find(std::type_index(typeid(T)));
        return it == m_singletons.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Puts a given instance in place (tests and back ends choose implementations this way).
    template <class T> void setSingleton(std::shared_ptr<T> instance) {
        m_singletons[std::type_index(typeid(T))] = instance;
        m_singletonOrder.push_back(std::move(instance));
    }

protected:
    // The first steps of ending a run, for the layer that ends it: the hooks and handlers let go, then (after
    // the layer took down what must go first) the singletons die, last made first, and the posted tasks with them.
    void dropHandlers();
    void endSingletons();

private:
    void runPhase(FramePhase phase);
    // Runs fn; an exception is logged and makes it return false.
    bool guarded(const std::function<void()>& fn);
    void endUpdate();
    void deliverPosted();
    void runHandler(FramePhase phase);

    std::unique_ptr<Clock> m_clock;
    Log m_log;
    TimerQueue m_timers;
    double m_frameRate;

    double m_now = 0;
    double m_nextTickMs;
    uint64_t m_tickCount = 0;
    std::optional<FramePhase> m_phase;
    bool m_phaseFailed = false; // an exception ended this tick's advance phase
    int m_updateDepth = 0;
    std::deque<std::function<void()>> m_posted;
    std::array<std::function<void()>, kFramePhases.size()> m_phaseHandlers;
    std::function<void()> m_updateEnd;
    std::vector<std::function<void()>> m_frameHooks;
    std::vector<std::function<void()>> m_deliveryHooks;

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_singletons;
    std::vector<std::shared_ptr<void>> m_singletonOrder;
};

} // namespace rt
