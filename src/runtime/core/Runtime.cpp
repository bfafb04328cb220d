#include "runtime/core/Runtime.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/DragController.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

namespace rt {

namespace {
Runtime* g_current = nullptr;

// Generations of the frame-script queue are unique across runtimes: a clip made under one runtime and destroyed
// under another must not take the other's queue for its own.
uint64_t nextScriptQueueGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
} // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : m_previous(g_current), m_clock(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()) {
    g_current = this;
    m_stage = std::make_shared<Stage>(options.stageWidth, options.stageHeight, options.frameRate);
    m_app = std::make_unique<NativeApplication>();
    m_pointer = std::make_unique<PointerInput>(*this);
    m_keys = std::make_unique<KeyInput>(*this);
    m_drag = std::make_unique<DragController>();
    m_scriptQueueGeneration = nextScriptQueueGeneration();
    m_now = m_clock->nowMs();
    m_nextTickMs = m_now + frameIntervalMs();
}

Runtime::~Runtime() {
    // The display list goes first, while the singletons still live, so that listeners of its stage events may use
    // them; then the singletons (last made first); all while this runtime is still current, so that objects can
    // unsubscribe from it as they die.
    m_frameHooks.clear();
    m_deliveryHooks.clear();
    m_renderHook = nullptr;
    m_stage->removeChildren();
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
    m_stage->removeChildren();
    m_stage.reset();
    m_app.reset();
    g_current = m_previous;
}

Runtime* Runtime::current() { return g_current; }

double Runtime::frameIntervalMs() const { return 1000.0 / m_stage->frameRate(); }

void Runtime::update(const std::function<void()>& fn) {
    ++m_updateDepth;
    try {
        fn();
    } catch (...) {
        traceCaughtException();
    }
    if (--m_updateDepth == 0) drainFrameScripts();
}

void Runtime::post(std::function<void()> fn) { m_posted.push_back(std::move(fn)); }

void Runtime::deliverPosted() {
    while (!m_posted.empty()) {
        auto fn = std::move(m_posted.front());
        m_posted.pop_front();
        update(fn);
    }
}

void Runtime::advanceTo(double ms, int maxTicks) {
    // Work done outside any update (set-up code, tests) ends here, before the next delivery.
    if (m_updateDepth == 0) drainFrameScripts();
    for (auto& hook : std::vector<std::function<void()>>(m_deliveryHooks))
        hook();
    int ticks = 0;
    for (;;) {
        deliverPosted();
        std::optional<double> timerDue = m_timers.nextDue();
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
        m_nextTickMs += frameIntervalMs();
        tick();
        ++ticks;
    }
    m_now = std::max(m_now, ms);
    deliverPosted();
}

void Runtime::tick() {
    ++m_tickCount;
    for (FramePhase phase : kFramePhases) {
        m_phase = phase;
        runPhase(phase);
    }
    m_phase.reset();
}

void Runtime::runPhase(FramePhase phase) {
    switch (phase) {
    case FramePhase::Advance:
        // Advance, enter frame and the frame scripts form one update, so that what the advance and ENTER_FRAME
        // listeners queue runs in the script phase. An exception ends the rest of that update's phases.
        ++m_updateDepth;
        m_phaseFailed = !guarded([this] { advancePhase(); });
        break;
    case FramePhase::EnterFrame:
        if (!m_phaseFailed)
            guarded([this] {
                for (auto& hook : std::vector<std::function<void()>>(m_frameHooks))
                    hook();
                m_frameBroadcast.send(Event::ENTER_FRAME);
            });
        break;
    case FramePhase::FrameScripts:
        --m_updateDepth;
        drainFrameScripts();
        break;
    case FramePhase::ExitFrame:
        update([this] { m_frameBroadcast.send(Event::EXIT_FRAME); });
        break;
    case FramePhase::Render:
        if (m_renderHook) m_renderHook();
        break;
    }
}

bool Runtime::guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception&) {
        traceCaughtException();
        return false;
    }
}

void Runtime::advancePhase() {
    // An exception out of an earlier walk may have left snapshots behind.
    m_advanceSnapshot.clear();
    advanceTree(*m_stage);
}

void Runtime::advanceTree(DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<MovieClip*>(&container); clip && clip->bornTick() != m_tickCount) {
        try {
            clip->advance();
        } catch (const std::exception&) {
            traceCaughtException();
        }
    }
    // The advance may change child lists; walk a snapshot of the container children (leaves need no visit) and
    // pass over those that left meanwhile.
    // The snapshot is this container's stretch of m_advanceSnapshot: the walks below push theirs after it and cut
    // them off again, so its indices stay valid (its elements may move when the vector grows, hence no references).
    const size_t begin = m_advanceSnapshot.size();
    for (const auto& child : container.children())
        if (child->asContainer()) m_advanceSnapshot.push_back(child);
    const size_t end = m_advanceSnapshot.size();
    for (size_t i = begin; i < end; ++i) {
        DisplayObject* child = m_advanceSnapshot[i].get();
        if (child->parent() == &container) advanceTree(*child->asContainer());
    }
    m_advanceSnapshot.resize(begin);
}

void Runtime::queueFrameScript(MovieClip* clip, int frameIndex) {
    // Entries the drain has passed no longer count: the clip may enter that frame again and run its script again.
    // A clip's entries are chained newest first, so the walk stops at the first one the drain has passed.
    const size_t first = m_draining ? m_drainPosition + 1 : 0;
    size_t previous = QueuedScript::kNone;
    if (clip->m_scriptQueueGeneration == m_scriptQueueGeneration) {
        previous = clip->m_scriptQueueLast;
        for (size_t i = previous; i != QueuedScript::kNone && i >= first; i = m_scriptQueue[i].previous)
            if (m_scriptQueue[i].frameIndex == frameIndex) return;
    }
    clip->m_scriptQueueGeneration = m_scriptQueueGeneration;
    clip->m_scriptQueueLast = m_scriptQueue.size();
    m_scriptQueue.push_back({clip, frameIndex, previous});
}

void Runtime::forgetClip(MovieClip* clip) {
    if (clip->m_scriptQueueGeneration != m_scriptQueueGeneration) return;
    for (size_t i = clip->m_scriptQueueLast; i != QueuedScript::kNone; i = m_scriptQueue[i].previous)
        m_scriptQueue[i].clip = nullptr;
    clip->m_scriptQueueGeneration = 0;
}

void Runtime::drainFrameScripts() {
    if (m_draining || m_scriptQueue.empty()) return;
    m_draining = true;
    int runs = 0;
    for (m_drainPosition = 0; m_drainPosition < m_scriptQueue.size(); ++m_drainPosition) {
        if (runs == kFrameScriptBound) {
            trace("Frame scripts stopped after " + std::to_string(kFrameScriptBound) + " runs in one update");
            break;
        }
        QueuedScript entry = m_scriptQueue[m_drainPosition];
        if (!entry.clip || !entry.clip->hasFrameScript(entry.frameIndex)) continue;
        if (entry.clip->currentFrame() - 1 != entry.frameIndex) continue;
        // NOTE: the script may drop the last reference to its clip; hold it for the call.
        auto protector = entry.clip->weak_from_this().lock();
        ++runs;
        try {
            entry.clip->runFrameScript(entry.frameIndex);
        } catch (...) {
            traceCaughtException("in a frame script");
        }
    }
    m_scriptQueue.clear();
    m_scriptQueueGeneration = nextScriptQueueGeneration();
    m_drainPosition = 0;
    m_draining = false;
}

} // namespace rt
