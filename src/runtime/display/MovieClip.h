#pragma once

#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rt {

// A sprite with a timeline: frames (from 1) with labels and placements, a playhead, and one script slot per frame
// (from 0). Frame scripts never run inside a go-to: entering a frame queues it, and the runtime runs the slot's
// current script at the end of the update (docs/runtime.md).
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    // Gives the clip its timeline and builds frame 1. Clips made by the library call this before anyone sees them.
    void initTimeline(std::shared_ptr<const TimelineData> timeline);
    const TimelineData* timeline() const { return m_timeline.get(); }

    int currentFrame() const { return m_currentFrame; }
    int totalFrames() const;
    // The label of the current frame, or of the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;
    // The label exactly on the current frame, or empty.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    bool isPlaying() const { return m_playing; }

    // A frame is a number from 1 or a label; a number past the ends is clamped, an unknown label throws
    // std::invalid_argument.
    void gotoAndStop(const Value& frame);
    void gotoAndPlay(const Value& frame);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();

    // Fills or replaces (an empty function clears) the script slot of a frame index from 0.
    void setFrameScript(int frameIndex, std::function<void()> script);
    bool hasFrameScript(int frameIndex) const;
    // Runs the slot's current script if the clip still stands on that frame; called by the runtime's drain.
    void runFrameScript(int frameIndex);

    // The runtime's advance phase: one frame on (last back to first) when playing.
    void advance();
    // The tick number in which the clip was made, so the advance phase can pass over newborn clips.
    uint64_t bornTick() const { return m_bornTick; }

    std::optional<Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const Value& value) override;
    std::string typeName() const override;

    // Called once, after the first frame is built, for clips made from a symbol bound to a class.
    virtual void onConstruct() {}

private:
    friend class DisplayRun;

    int resolveFrame(const Value& frame) const;
    void moveTo(int frame);
    void applyFrame(int frame);
    int insertionIndexForDepth(int depth) const;

    struct TimelineChild {
        int spanStart;
        int depth;
        std::weak_ptr<DisplayObject> object;
    };

    std::shared_ptr<const TimelineData> m_timeline;
    // The runtime's frame-script queue threads each clip's entries through the queue; this is where the newest one
    // stands, valid while the generation is the queue's current one (the runtime's bookkeeping, kept here so that
    // queueing costs no lookup).
    uint64_t m_scriptQueueGeneration = 0;
    size_t m_scriptQueueLast = 0;
    int m_currentFrame = 1;
    bool m_playing = true;
    std::map<int, TimelineChild> m_timelineChildren; // by placement id
    std::map<int, std::function<void()>> m_scripts;
    uint64_t m_bornTick = 0;
};

} // namespace rt
