/*
 * Expands the art's JSON keyframes into a timeline that holds placements per frame. A clip's
 * length is settled first, because labels and layers are both checked against it. Each layer is
 * then walked in frame order with one running state, over which successive keyframes are read, and
 * the resulting poses go through a common step that bounds their number. A sprite's children take
 * a shorter path to a single frame. Bad input ends the build through the context's fail, and the
 * code after a check relies on fail not returning.
 */
#include "runtime/library/TimelineBuilder.h"

#include "runtime/library/Ease.h"
#include "runtime/library/PlacementState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace rt {

namespace {

// Bounds the layers of a clip and also the children of a sprite.
constexpr std::size_t kMaxLayers = 1000;
// Depths only order the layers; the bound keeps them within int.
constexpr int kMaxDepth = 1000000;

// Reads the 1-based frame of a keyframe, 0 when it is missing, so a keyframe without a frame is
// refused by the range check. The range is tested before the cast so that a huge number is never
// converted to int; 2.5 fails because its cast gives 2.
int keyFrame(const nlohmann::json& key, const ArtContext& ctx) {
    double f = readNumber(key, "frame", 0, ctx);
    if (f < 1 || f > art_limits::kMaxFrames || f != static_cast<int>(f))
        ctx.fail("keyframe \"frame\" must be a whole number from 1 to " + std::to_string(art_limits::kMaxFrames));
    return static_cast<int>(f);
}

// The ease of a keyframe that starts a tween, or none when it holds still.
std::optional<Ease> tweenOf(const nlohmann::json& key, const ArtContext& ctx) {
    auto it = key.find("tween");
    // A missing, null or false "tween" all mean hold. True, or an object without "ease", gives the
    // default Ease.
    if (it == key.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return std::nullopt;
    if (it->is_boolean()) return Ease();
    if (it->is_object()) {
        auto ease = it->find("ease");
        return ease == it->end() ? Ease() : Ease::parse(*ease, ctx);
    }
    ctx.fail("\"tween\" must be true, false or {\"ease\": ...}");
}

} // namespace

// An explicit "frames" wins, and a keyframe or label past it is refused later instead of
// stretching the clip. Otherwise the length is derived: keyframes at 1 and 10 with a label at 15
// give 15 frames, and a clip with neither has one. Malformed layers are skipped here because
// buildClip and addLayer report them.
int TimelineBuilder::totalFramesOf(const nlohmann::json& symbol, const nlohmann::json& layers) const {
    if (symbol.contains("frames")) {
        double n = readNumber(symbol, "frames", 1, m_ctx);
        if (n < 1 || n > art_limits::kMaxFrames || n != static_cast<int>(n))
            m_ctx.fail("\"frames\" must be a whole number from 1 to " + std::to_string(art_limits::kMaxFrames));
        return static_cast<int>(n);
    }
    // Without a count the clip ends on its last keyframe or label.
    int last = 1;
    for (const auto& layer : layers)
        if (layer.is_object() && layer.contains("keys") && layer["keys"].is_array())
            for (const auto& key : layer["keys"])
                last = std::max(last, keyFrame(key, m_ctx));
    if (symbol.contains("labels") && symbol["labels"].is_object())
        for (const auto& [name, frame] : symbol["labels"].items())
            if (frame.is_number()) // clamped as a double: a label at 1e300 has no int
                last = std::max(last, static_cast<int>(std::clamp(frame.get<double>(), 1.0,
                                                                  static_cast<double>(art_limits::kMaxFrames))));
    return last;
}

std::vector<FrameLabel> TimelineBuilder::readLabels(const nlohmann::json& labels, int totalFrames) const {
    std::vector<FrameLabel> out;
    if (labels.is_null()) return out;
    if (!labels.is_object()) m_ctx.fail("\"labels\" must be an object of label: frame");
    for (const auto& [name, frame] : labels.items()) {
        // Read as 64 bits so that a frame past the range of int is refused rather than wrapped into it.
        if (!frame.is_number_integer() || frame.get<std::int64_t>() < 1 || frame.get<std::int64_t>() > totalFrames)
            m_ctx.fail("label \"" + name + "\" must be on a frame from 1 to " + std::to_string(totalFrames));
        out.push_back({name, static_cast<int>(frame.get<std::int64_t>())});
    }
    // Labels on the same frame keep the order in which the JSON object lists them.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

std::shared_ptr<const TimelineData> TimelineBuilder::buildClip(const nlohmann::json& symbol) {
    const auto& layers = member(symbol, "layers", emptyJsonList());
    if (!layers.is_array()) m_ctx.fail("\"layers\" must be a list");
    if (layers.size() > kMaxLayers) m_ctx.fail("too many layers");
    auto timeline = std::make_shared<TimelineData>();
    int total = totalFramesOf(symbol, layers);
    timeline->frames.resize(static_cast<std::size_t>(total));
    timeline->labels = readLabels(member(symbol, "labels", emptyJson()), total);
    std::set<int> depths;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].is_object()) m_ctx.fail("a layer must be an object");
        // A layer without a depth takes its 1-based position, so the third layer defaults to 3.
        // Defaults and explicit depths share one set: a first layer at depth 2 collides with a
        // second layer that gives none.
        double depth = readNumber(layers[i], "depth", static_cast<double>(i + 1), m_ctx);
        // Written as a negated comparison so that NaN is refused too, before the cast to int.
        if (!(std::abs(depth) <= kMaxDepth)) m_ctx.fail("\"depth\" must lie within " + std::to_string(kMaxDepth));
        // Compared after truncation, so depths 1.2 and 1.7 both count as 1 and clash.
        if (!depths.insert(static_cast<int>(depth)).second)
            m_ctx.fail("two layers at depth " + std::to_string(static_cast<int>(depth)));
        addLayer(layers[i], static_cast<int>(depth), *timeline);
    }
    return timeline;
}

void TimelineBuilder::addLayer(const nlohmann::json& layer, int depth, TimelineData& timeline) {
    // A copy, so that the layer's name is added to this layer's messages only.
    ArtContext ctx = m_ctx;
    ctx.symbol += ", layer " + readText(layer, "name", std::to_string(depth), m_ctx);
    const auto& keys = member(layer, "keys", emptyJsonList());
    if (!keys.is_array()) ctx.fail("\"keys\" must be a list");
    // All frames are checked before anything is placed, since the second loop looks ahead to the
    // next keyframe. Strictly increasing frames guarantee that no span is empty or overlaps its
    // neighbour.
    std::vector<int> frames;
    for (const auto& key : keys) {
        if (!key.is_object()) ctx.fail("a keyframe must be an object");
        frames.push_back(keyFrame(key, ctx));
        if (frames.size() > 1 && frames.back() <= frames[frames.size() - 2])
            ctx.fail("keyframes must be in increasing frame order (frame " + std::to_string(frames.back()) + ")");
        if (frames.back() > timeline.totalFrames())
            ctx.fail("keyframe at frame " + std::to_string(frames.back()) + " is past the clip's last frame");
    }
    PlacementState state;
    int id = 0;        // the object of the previous keyframe, 0 after a blank one
    int spanStart = 0; // the frame where that object's span began
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto& key = keys[k];
        // A keyframe lasts until the frame before the next one: keys at 1 and 5 in a 10-frame clip
        // cover 1 to 4 and 5 to 10. Frames before the first key get nothing from this layer.
        int end = k + 1 < keys.size() ? frames[k + 1] - 1 : timeline.totalFrames();
        // A blank keyframe places nothing but leaves the state alone, so the next keyframe is
        // still read over the last visible one. Clearing the id makes that keyframe a new object
        // even with the same symbol.
        if (readBool(key, "empty", false, ctx)) {
            id = 0;
            continue;
        }
        std::string before = state.symbol;
        state.readOver(key, ctx);
        if (state.symbol.empty()) ctx.fail("keyframe at frame " + std::to_string(frames[k]) + " has no symbol");
        // A new object starts after a blank, on a change of symbol or on request with "new".
        // Otherwise the id and span start carry over: keys at 1 and 5 of one symbol share an id
        // and both report a span from 1.
        if (id == 0 || before != state.symbol || readBool(key, "new", false, ctx)) {
            id = m_nextId++;
            spanStart = frames[k];
        }
        std::optional<Ease> ease = tweenOf(key, ctx);
        // The target starts as a copy of the current pose and the next keyframe is read over it,
        // just as the next pass of the loop will do, so the tween heads for the pose that keyframe
        // will show.
        PlacementState target = state;
        // A tween runs towards the next keyframe only when that keyframe shows the same symbol.
        if (ease && k + 1 < keys.size() && !readBool(keys[k + 1], "empty", false, ctx)) {
            target.readOver(keys[k + 1], ctx);
            if (target.symbol != state.symbol) ease.reset();
        } else {
            ease.reset();
        }
        // A keyframe that holds is one placement on all its frames; a tween has a pose per frame.
        if (!ease) {
            addPlacement(timeline, frames[k], end, state.toPlacement(id, depth, spanStart));
            continue;
        }
        for (int f = frames[k]; f <= end; ++f) {
            // Dividing by the distance to the next keyframe keeps the end pose for that keyframe
            // itself: from 1 to 5 the fractions before easing are 0, 0.25, 0.5 and 0.75 on frames
            // 1 to 4.
            double t = ease->apply(double(f - frames[k]) / double(end + 1 - frames[k]));
            addPlacement(timeline, f, f, PlacementState::lerp(state, target, t).toPlacement(id, depth, spanStart));
        }
    }
}

void TimelineBuilder::addPlacement(TimelineData& timeline, int first, int last, Placement placement) {
    // The bound counts a placement once per frame it stands on, as each frame's display list holds it.
    m_placements += static_cast<std::size_t>(last - first + 1);
    // Checked before placing, so a placement over the limit never enters the timeline. A hold over
    // four frames costs four, the same as a four-frame tween.
    if (m_placements > art_limits::kMaxPlacementsPerClip) m_ctx.fail("too many placements in one clip");
    timeline.place(first, last, std::move(placement));
}

std::shared_ptr<const TimelineData> TimelineBuilder::buildSingleFrame(const nlohmann::json& children) {
    auto timeline = std::make_shared<TimelineData>();
    timeline->frames.resize(1);
    // Null children still give one frame, with nothing on it.
    if (children.is_null()) return timeline;
    if (!children.is_array()) m_ctx.fail("\"children\" must be a list of placements");
    if (children.size() > kMaxLayers) m_ctx.fail("too many children");
    std::set<int> depths;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i].is_object()) m_ctx.fail("a child placement must be an object");
        PlacementState s;
        s.readOver(children[i], m_ctx);
        if (s.symbol.empty()) m_ctx.fail("child " + std::to_string(i + 1) + " has no symbol");
        int depth = static_cast<int>(readNumber(children[i], "depth", static_cast<double>(i + 1), m_ctx));
        if (!depths.insert(depth).second) m_ctx.fail("two children at depth " + std::to_string(depth));
        // Each child is its own object with a fresh id, even when two show the same symbol.
        addPlacement(*timeline, 1, 1, s.toPlacement(m_nextId++, depth, 1));
    }
    return timeline;
}

} // namespace rt
