/*
 * Moves a clip's playhead over shared timeline data and keeps its children in step with the
 * current frame. Jumps, single steps and advance all work out a target and meet in moveTo, which
 * places the frame's children through applyFrame and then queues the frame's script with
 * DisplayRun. Timeline children are tracked by placement id through weak references, which sets
 * them apart from children added by code. Until initTimeline supplies data, the clip acts as a
 * single frame without labels.
 */
#include "runtime/display/MovieClip.h"

#include "runtime/core/RunLoop.h"
#include "runtime/core/Trace.h"
#include "runtime/display/DisplayRun.h"
#include "runtime/display/SymbolFactory.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace rt {

MovieClip::MovieClip() {
    auto* display = DisplayRun::current();
    // Outside the advance phase the clip gets the largest value, which no real tick count reaches.
    m_bornTick = display && display->loop().inAdvancePhase() ? display->loop().tickCount()
                                                             : std::numeric_limits<uint64_t>::max();
    // Being created enters frame 1: its script slot runs at the end of the update that made the clip.
    if (display) display->queueFrameScript(this, 0);
}

MovieClip::~MovieClip() {
    // DisplayRun was handed this raw pointer with the queued scripts, so it has to drop it before
    // the clip is gone.
    if (auto* display = DisplayRun::current()) display->forgetClip(this);
}

// Applies frame 1 directly: moveTo would return early if the playhead is already there, and the
// constructor has queued that frame's script.
void MovieClip::initTimeline(std::shared_ptr<const TimelineData> timeline) {
    m_timeline = std::move(timeline);
    m_currentFrame = 1;
    m_playing = totalFrames() > 1;
    if (m_timeline && m_timeline->totalFrames() > 0) applyFrame(1);
}

// At least 1 even for a timeline without frames, which keeps the clamp in resolveFrame valid.
int MovieClip::totalFrames() const { return m_timeline ? std::max(1, m_timeline->totalFrames()) : 1; }

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    static const std::vector<FrameLabel> none;
    return m_timeline ? m_timeline->labels : none;
}

// With labels on frames 1 and 10, frame 7 gives the first and frame 12 the second. If two share a
// frame, the later in the list wins, whereas currentFrameLabel returns the earlier.
std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : currentLabels())
        if (l.frame <= m_currentFrame && (!best || l.frame >= best->frame)) best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels())
        if (l.frame == m_currentFrame) return l.name;
    return {};
}

// Text is tried as a label first, then as a number, and throws if it is neither. In a clip of 10
// frames, 3.9 gives 3, 0 gives 1 and 99 gives 10.
int MovieClip::resolveFrame(const Value& frame) const {
    double number;
    if (frame.isText()) {
        if (m_timeline)
            if (int f = m_timeline->frameOfLabel(frame.asText())) return f;
        number = Value::textToNumber(frame.asText());
        if (std::isnan(number)) throw std::invalid_argument("Frame label " + frame.asText() + " not found");
    } else {
        number = frame.toNumber();
    }
    if (std::isnan(number)) number = 1;
    // Clamping before the cast keeps huge or infinite numbers from overflowing the int.
    return static_cast<int>(std::clamp(std::trunc(number), 1.0, static_cast<double>(totalFrames())));
}

void MovieClip::gotoAndStop(const Value& frame) {
    // Resolved before anything changes, so an unknown label throws with the clip still in its old
    // state.
    int target = resolveFrame(frame);
    m_playing = false;
    moveTo(target);
}

void MovieClip::gotoAndPlay(const Value& frame) {
    int target = resolveFrame(frame);
    m_playing = true;
    moveTo(target);
}

void MovieClip::play() { m_playing = true; }
void MovieClip::stop() { m_playing = false; }

// Stops the clip even on the last frame, where it stays; only advance wraps round to frame 1.
void MovieClip::nextFrame() {
    m_playing = false;
    if (m_currentFrame < totalFrames()) moveTo(m_currentFrame + 1);
}

void MovieClip::prevFrame() {
    m_playing = false;
    if (m_currentFrame > 1) moveTo(m_currentFrame - 1);
}

void MovieClip::advance() {
    if (!m_playing || totalFrames() <= 1) return;
    moveTo(m_currentFrame == totalFrames() ? 1 : m_currentFrame + 1);
}

// Going to the current frame neither places children again nor queues its script again. Frames
// count from 1 but script slots from 0, so frame 5 queues slot 4.
void MovieClip::moveTo(int frame) {
    if (frame == m_currentFrame) return;
    m_currentFrame = frame;
    applyFrame(frame);
    if (auto* display = DisplayRun::current()) display->queueFrameScript(this, frame - 1);
}

void MovieClip::applyFrame(int frame) {
    if (!m_timeline || frame < 1 || frame > m_timeline->totalFrames()) return;
    // Timeline children whose span does not continue into this frame leave; code-added children never do.
    for (auto it = m_timelineChildren.begin(); it != m_timelineChildren.end();) {
        // If a placement's span starts at 1 for frame 3 but at 8 for frame 9, going from 3 to 9
        // removes the old child, and the loop below makes a new one.
        if (m_timeline->spanStart(it->first, frame) == it->second.spanStart) {
            ++it;
            continue;
        }
        auto object = it->second.object.lock();
        it = m_timelineChildren.erase(it);
        // A child that code moved to another parent stays there; only its tracking ends.
        if (object && object->parent() == this) removeChild(object.get());
    }
    std::vector<const Placement*> placements;
    for (const auto& p : m_timeline->frames[frame - 1].placements)
        placements.push_back(p.get());
    // Placements of equal depth keep their order in the frame.
    std::stable_sort(placements.begin(), placements.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const Placement* p : placements) {
        int start = m_timeline->spanStart(p->id, frame);
        auto existing = m_timelineChildren.find(p->id);
        if (existing != m_timelineChildren.end()) {
            auto object = existing->second.object.lock();
            // A child that code removed stays away until a new span of its placement begins.
            if (!object || object->parent() != this) continue;
            // Visibility is written only where a keyframe changes it, so code may hide a timeline child.
            const Placement* before = m_timeline->placementOf(p->id, frame - 1);
            if (before && before->visible != p->visible) object->setVisible(p->visible);
            // Once code has set the transform, the timeline stops driving colour and filters too,
            // but the visibility change above still applies.
            if (object->transformSetByCode()) continue;
            object->applyTimelineMatrix(p->matrix);
            object->applyTimelineColor(p->colorTransform, p->alpha);
            if (object->filters() != p->filters) object->setFilters(p->filters);
            continue;
        }
        auto* display = DisplayRun::current();
        SymbolFactory* factory = display ? display->symbols() : nullptr;
        std::shared_ptr<DisplayObject> object = factory ? factory->create(p->symbol) : nullptr;
        // The placement is not recorded, so creation is tried again on the next frame that holds
        // it.
        if (!object) {
            trace("MovieClip: no symbol " + p->symbol + " for placement " + p->name);
            continue;
        }
        object->setName(p->name);
        object->applyTimelineMatrix(p->matrix);
        object->applyTimelineColor(p->colorTransform, p->alpha);
        if (!p->filters.empty()) object->setFilters(p->filters);
        // Only a hidden placement hides: a class's construction hook may have hidden the object itself already.
        if (!p->visible) object->setVisible(false);
        m_timelineChildren[p->id] = TimelineChild{start, p->depth, object};
        insertChild(object, insertionIndexForDepth(p->depth));
    }
}

// With children at depth 1, one added by code, and one at depth 5, a new depth 3 goes to index 2,
// just below depth 5. Without that last child it goes to index 1, below the code's child. Equal
// depths go above the existing ones.
int MovieClip::insertionIndexForDepth(int depth) const {
    // Timeline children stack by depth below the children that code added after them.
    int after = 0;
    for (int i = 0; i < numChildren(); ++i) {
        const DisplayObject* child = children()[i].get();
        for (const auto& [id, tc] : m_timelineChildren) {
            if (tc.object.lock().get() != child) continue;
            if (tc.depth > depth) return i;
            after = i + 1;
            break;
        }
    }
    return after;
}

// An empty function clears the slot, so hasFrameScript then reports false.
void MovieClip::setFrameScript(int frameIndex, std::function<void()> script) {
    if (script)
        m_scripts[frameIndex] = std::move(script);
    else
        m_scripts.erase(frameIndex);
}

bool MovieClip::hasFrameScript(int frameIndex) const { return m_scripts.count(frameIndex) != 0; }

void MovieClip::runFrameScript(int frameIndex) {
    // The playhead may have moved on since the slot was queued: slot 4 is skipped once the clip is
    // on frame 8.
    if (m_currentFrame - 1 != frameIndex) return;
    auto it = m_scripts.find(frameIndex);
    if (it == m_scripts.end()) return;
    // The script may replace its own slot; run a copy.
    auto script = it->second;
    script();
}

std::optional<Value> MovieClip::getProperty(const std::string& name) const {
    if (name == "currentFrame") return Value(m_currentFrame);
    if (name == "totalFrames") return Value(totalFrames());
    if (name == "currentLabel") return Value(currentLabel());
    if (name == "isPlaying") return Value(m_playing);
    return Sprite::getProperty(name);
}

// The playhead values readable by name above get no write handling here; every write goes on to
// Sprite.
bool MovieClip::setProperty(const std::string& name, const Value& value) { return Sprite::setProperty(name, value); }

// Replaces only the base class's general name; a more specific one is kept.
std::string MovieClip::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "MovieClip" : name;
}

} // namespace rt
