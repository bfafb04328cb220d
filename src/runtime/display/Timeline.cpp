#include "runtime/display/Timeline.h"

#include <map>
#include <utility>

namespace rt {

int TimelineData::frameOfLabel(const std::string& label) const {
    for (const auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

const Placement* TimelineData::placementOf(int id, int frame) const {
    if (frame < 1 || frame > totalFrames()) return nullptr;
    for (const auto& p : frames[frame - 1].placements)
        if (p->id == id) return p.get();
    return nullptr;
}

bool TimelineData::sameAsFrameBefore(int frame, std::size_t slot) const {
    if (frame < 2 || frame > totalFrames()) return false;
    const auto& before = frames[frame - 2].placements;
    return slot < before.size() && before[slot] == frames[frame - 1].placements.at(slot);
}

void TimelineData::place(int first, int last, Placement placement) {
    auto shared = std::make_shared<const Placement>(std::move(placement));
    for (int f = first; f <= last; ++f)
        frames[static_cast<std::size_t>(f - 1)].placements.push_back(shared);
}

void TimelineData::finalize() {
    // Placements are read-only once shared, so each gets a copy with its span start; the frames that shared one
    // placement within one span share its copy. The originals stay alive until the end so no address is reused.
    std::map<std::pair<const Placement*, int>, std::pair<std::shared_ptr<const Placement>, std::shared_ptr<Placement>>>
        copies;
    for (int f = 1; f <= totalFrames(); ++f) {
        for (auto& slot : frames[f - 1].placements) {
            const Placement* before = placementOf(slot->id, f - 1);
            int start = before && before->symbol == slot->symbol ? before->spanStart : f;
            auto& [original, copy] = copies[{slot.get(), start}];
            if (!copy) {
                original = slot;
                copy = std::make_shared<Placement>(*slot);
                copy->spanStart = start;
            }
            slot = copy;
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
