#pragma once

#include "runtime/core/Current.h"
#include "runtime/display/DragController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class RunLoop;
class Stage;
class SymbolFactory;

// The display part of a run: the stage, the drag, the frame-script queue, the advance phase's walk of the display
// list and the symbol factory. It attaches the walk to the loop's advance phase and the drain of the queue to the
// end of every update. Display code reaches it as `DisplayRun::current()`.
class DisplayRun : public Current<DisplayRun> {
public:
    DisplayRun(RunLoop& loop, int stageWidth, int stageHeight);
    ~DisplayRun();

    Stage& stage() { return *m_stage; }
    DragController& drag() { return m_drag; }
    RunLoop& loop() { return m_loop; }

    // The factory the timeline makes its children with (the art library); none until set.
    SymbolFactory* symbols() const { return m_symbols; }
    void setSymbols(SymbolFactory* factory) { m_symbols = factory; }

    // Queues the script of a frame a clip just entered (once per clip and frame until the drain reaches it).
    void queueFrameScript(MovieClip* clip, int frameIndex);
    // Called by a clip that is being destroyed: its queued entries are dropped.
    void forgetClip(MovieClip* clip);
    // Runs the queued frame scripts (bounded; a log line tells when the bound stopped it).
    void drainFrameScripts();

    // Empties the display list and lets the stage go: the first step of ending the run.
    void takeDownStage();

    static constexpr int kFrameScriptBound = 10000;

private:
    void advanceTree(DisplayObjectContainer& container);

    RunLoop& m_loop;
    std::shared_ptr<Stage> m_stage;
    DragController m_drag;
    SymbolFactory* m_symbols = nullptr;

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
    // The advance phase's snapshots of child lists, one stretch per container being walked, kept from frame to
    // frame so that the walk allocates nothing.
    std::vector<std::shared_ptr<DisplayObject>> m_advanceSnapshot;
};

} // namespace rt
