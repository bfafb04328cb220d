/*
 * Finds labels and placements by linear search and works out where each span begins, which
 * finalize stores so that spanStart need not walk back.
 */
#include "runtime/display/Timeline.h"

namespace rt {

int TimelineData::frameOfLabel(const std::string& label) const {
    for (const auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

const Placement* TimelineData::placementOf(int id, int frame) const {
    if (frame < 1 || frame > totalFrames()) return nullptr;
    for (const auto& p : frames[frame - 1].placements)
        if (p.id == id) return &p;
    return nullptr;
}

void TimelineData::finalize() {
    for (int f = 1; f <= totalFrames(); ++f) {
        for (auto& p : frames[f - 1].placements) {
            const Placement* before = placementOf(p.id, f - 1);
            // Frames are visited in ascending order, so the previous frame already holds its
            // start: one symbol under one id on frames 3 to 5 stores 3, then copies it twice. On
            // frame 1 the lookup of frame 0 gives null, so the span starts there.
            p.spanStart = before && before->symbol == p.symbol && before->spanStart ? before->spanStart : f;
        }
    }
}

int TimelineData::spanStart(int id, int frame) const {
    const Placement* here = placementOf(id, frame);
    if (!here) return 0;
    if (here->spanStart) return here->spanStart;
    int start = frame;
    // A span continues backwards while the same id places the same symbol.
    while (start > 1) {
        const Placement* before = placementOf(id, start - 1);
        if (!before || before->symbol != here->symbol) break;
        --start;
    }
    return start;
}

} // namespace rt
