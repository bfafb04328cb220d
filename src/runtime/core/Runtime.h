#pragma once

#include "runtime/core/FramePhase.h"
#include "runtime/core/Log.h"
#include "runtime/events/FrameBroadcast.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimerQueue.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

class Stage;
class MovieClip;
class SymbolFactory;
class PointerInput;
class KeyInput;
class DragController;
class NativeApplication;

// One run of the display runtime: the stage, the clock, timers, the frame loop, input, the log, the symbol factory
// and a registry of per-run singletons, all destroyed together when the runtime ends. Exactly one runtime is
// current at a time (the last one made that is still alive); the game's class-wide state lives in it.
//
// Time moves only through advanceTo: due timers, posted tasks and frame ticks are delivered in time order, each
// delivery one update. A tick runs the phases of FramePhase in their order (docs/runtime.md).
class Runtime {
public:
    struct Options {
        int stageWidth = 1024;
        int stageHeight = 680;
        double frameRate = 30;
        std::unique_ptr<Clock> clock; // default: a virtual clock
    };

    explicit Runtime(Options options);
    Runtime();
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    Stage& stage() { return *m_stage; }
    const std::shared_ptr<Stage>& stageRef() const { return m_stage; }
    Clock& clock() { return *m_clock; }
    Log& log() { return m_log; }
    FrameBroadcast& frameBroadcast() { return m_frameBroadcast; }
    TimerQueue& timers() { return m_timers; }
    PointerInput& pointer() { return *m_pointer; }
    KeyInput& keys() { return *m_keys; }
    DragController& drag() { return *m_drag; }
    NativeApplication& app() { return *m_app; }

    // The factory the timeline makes its children with (the art library); none until set.
    SymbolFactory* symbols() const { return m_symbols; }
    void setSymbols(SymbolFactory* factory) { m_symbols = factory; }

    // --- time ---
    // Milliseconds since the runtime started, as of the delivery being handled.
    double getTimer() const { return m_now; }
    double frameIntervalMs() const;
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
    // Runs fn as one update: exceptions are logged, and the frame-script queue is drained when the outermost
    // update ends.
    void update(const std::function<void()>& fn);
    // Queues fn to be delivered as its own update at the next delivery (web answers, decoded pictures, notices).
    void post(std::function<void()> fn);
    // Queues the script of a frame a clip just entered (once per clip and frame until the drain reaches it).
    void queueFrameScript(MovieClip* clip, int frameIndex);
    // Called by a clip that is being destroyed: its queued entries are dropped.
    void forgetClip(MovieClip* clip);
    // Runs the queued frame scripts (bounded; a log line tells when the bound stopped it).
    void drainFrameScripts();

    // Functions run at the start of each tick's enter-frame phase, before ENTER_FRAME (the tween manager).
    void addFrameHook(std::function<void()> hook) { m_frameHooks.push_back(std::move(hook)); }
    // Functions run whenever the runtime delivers (each advanceTo), to collect answers that arrived meanwhile
    // (network transfers); they post what they collect.
    void addDeliveryHook(std::function<void()> hook) { m_deliveryHooks.push_back(std::move(hook)); }
    // Called in the render phase of each tick (the renderer draws when something changed).
    void setRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }

    // --- singletons ---
    // The run's single instance of T, made on first use, destroyed (last made first) when the runtime ends.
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

    static constexpr int kFrameScriptBound = 10000;

private:
    void runPhase(FramePhase phase);
    // Runs fn; an exception is logged and makes it return false.
    bool guarded(const std::function<void()>& fn);
    void advancePhase();
    void deliverPosted();
    void advanceTree(class DisplayObjectContainer& container);

    Runtime* m_previous = nullptr;
    std::unique_ptr<Clock> m_clock;
    Log m_log;
    FrameBroadcast m_frameBroadcast;
    TimerQueue m_timers;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<NativeApplication> m_app;
    std::unique_ptr<PointerInput> m_pointer;
    std::unique_ptr<KeyInput> m_keys;
    std::unique_ptr<DragController> m_drag;
    SymbolFactory* m_symbols = nullptr;

    double m_now = 0;
    double m_nextTickMs;
    uint64_t m_tickCount = 0;
    std::optional<FramePhase> m_phase;
    bool m_phaseFailed = false; // an exception ended this tick's advance phase
    int m_updateDepth = 0;
    std::deque<std::function<void()>> m_posted;
    // The queue threads each clip's entries newest first (the clip knows its newest), so that queueing and
    // forgetting cost the same however many clips entered frames in one update.
    struct QueuedScript {
        static constexpr size_t kNone = ~size_t(0);
        MovieClip* clip; // null once the clip is destroyed
        int frameIndex;
        size_t previous; // the clip's entry before this one, or kNone
    };
    std::vector<QueuedScript> m_scriptQueue;
    uint64_t m_scriptQueueGeneration = 0; // a fresh one each time the queue is emptied
    size_t m_drainPosition = 0;
    bool m_draining = false;
    std::vector<std::function<void()>> m_frameHooks;
    // The advance phase's snapshots of child lists, one stretch per container being walked, kept from frame to
    // frame so that the walk allocates nothing.
    std::vector<std::shared_ptr<class DisplayObject>> m_advanceSnapshot;
    std::vector<std::function<void()>> m_deliveryHooks;
    std::function<void()> m_renderHook;

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_singletons;
    std::vector<std::shared_ptr<void>> m_singletonOrder;
};

} // namespace rt
