#pragma once

#include "runtime/display/Timeline.h"
#include "runtime/library/ArtJson.h"

#include <memory>

namespace rt {

// Turns a clip's layers of keyframes into the runtime's per-frame display lists (docs/art-format.md, "clip").
// Each layer is one depth (the first layer at the bottom); a keyframe holds until the next one; a keyframe with
// "tween" blends position, scale, rotation, skew, alpha, colour and filters towards the next keyframe of the
// same symbol, frame by frame, through its ease. Consecutive keyframes of one symbol are one object (one id).
class TimelineBuilder {
public:
    explicit TimelineBuilder(const ArtContext& ctx) : m_ctx(ctx) {}

    // A clip symbol: "frames" (optional), "labels", "layers".
    std::shared_ptr<const TimelineData> buildClip(const nlohmann::json& symbol);
    // A sprite symbol's "children": one frame of placements.
    std::shared_ptr<const TimelineData> buildSingleFrame(const nlohmann::json& children);

private:
    int totalFramesOf(const nlohmann::json& symbol, const nlohmann::json& layers) const;
    std::vector<FrameLabel> readLabels(const nlohmann::json& labels, int totalFrames) const;
    void addLayer(const nlohmann::json& layer, int depth, TimelineData& timeline);
    // Puts the placement on the frames from `first` to `last`, shared by them.
    void addPlacement(TimelineData& timeline, int first, int last, Placement placement);

    ArtContext m_ctx;
    int m_nextId = 1;
    std::size_t m_placements = 0;
};

} // namespace rt
