#include "runtime/display/DisplayRun.h"

#include "runtime/core/RunLoop.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

#include <atomic>
#include <exception>

namespace rt {

namespace {
// Generations of the frame-script queue are unique across runs: a clip made under one run and destroyed under
// another must not take the other's queue for its own.
uint64_t nextScriptQueueGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
} // namespace

DisplayRun::DisplayRun(RunLoop& loop, int stageWidth, int stageHeight)
    : m_loop(loop), m_stage(std::make_shared<Stage>(stageWidth, stageHeight, loop)),
      m_scriptQueueGeneration(nextScriptQueueGeneration()) {
    loop.setPhaseHandler(FramePhase::Advance, [this] {
        // An exception out of an earlier walk may have left snapshots behind.
        m_advanceSnapshot.clear();
        advanceTree(*m_stage);
    });
    loop.setUpdateEndHandler([this] { drainFrameScripts(); });
}

DisplayRun::~DisplayRun() {
    m_loop.setPhaseHandler(FramePhase::Advance, nullptr);
    m_loop.setUpdateEndHandler(nullptr);
}

void DisplayRun::takeDownStage() {
    if (!m_stage) return;
    m_stage->removeChildren();
    m_stage.reset();
}

void DisplayRun::advanceTree(DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<MovieClip*>(&container); clip && clip->bornTick() != m_loop.tickCount()) {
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

void DisplayRun::queueFrameScript(MovieClip* clip, int frameIndex) {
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

void DisplayRun::forgetClip(MovieClip* clip) {
    if (clip->m_scriptQueueGeneration != m_scriptQueueGeneration) return;
    for (size_t i = clip->m_scriptQueueLast; i != QueuedScript::kNone; i = m_scriptQueue[i].previous)
        m_scriptQueue[i].clip = nullptr;
    clip->m_scriptQueueGeneration = 0;
}

void DisplayRun::drainFrameScripts() {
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
