#pragma once

#include "runtime/display/Filter.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// One object placed on one frame of a clip. The same id on consecutive frames is one span: one object that
// persists while the playhead stays within the span.
struct Placement {
    int id = 0;
    int depth = 0;
    std::string symbol;
    std::string name;
    Matrix matrix;
    ColorTransform colorTransform;
    double alpha = 1;
    FilterList filters;
    bool visible = true;
    // The first frame (from 1) of the span this placement belongs to; filled by the library's timeline builder or
    // by TimelineData::finalize.
    int spanStart = 0;
};

// A frame's display list, in no particular order (depth decides the stacking). Placements are shared and read-only:
// a keyframe that holds puts one Placement on every frame it lasts, so only tweened frames have poses of their own.
struct FrameData {
    std::vector<std::shared_ptr<const Placement>> placements;
};

struct FrameLabel {
    std::string name;
    int frame = 1; // from 1
};

// The timeline of a clip symbol: its frames (index 0 is frame 1) and labels.
struct TimelineData {
    std::vector<FrameData> frames;
    std::vector<FrameLabel> labels;

    // Puts one placement on the frames from `first` to `last` (from 1, within the frames), shared by them.
    void place(int first, int last, Placement placement);
    // Computes every placement's span start; call once after building the frames by hand.
    void finalize();

    int totalFrames() const { return static_cast<int>(frames.size()); }
    // The frame (from 1) of a label, or 0 when there is none.
    int frameOfLabel(const std::string& label) const;
    // The first frame (from 1) of the span of `id` that contains `frame`, or 0 when the id is not on that frame.
    int spanStart(int id, int frame) const;
    // The placement of `id` on a frame, or null.
    const Placement* placementOf(int id, int frame) const;
    // Whether the placement in `slot` of a frame (from 1) is the one the frame before has in that slot: what walks
    // every frame's list may pass over what it saw there already.
    bool sameAsFrameBefore(int frame, std::size_t slot) const;
};

} // namespace rt
