#include "runtime/library/SymbolDef.h"

#include <string_view>
#include <unordered_set>

namespace rt {

void SymbolDef::findReferences() {
    references.clear();
    std::unordered_set<std::string_view> seen; // views of the names in the timeline and the states
    auto note = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) references.push_back(name);
    };
    // A layer places the same symbol on frame after frame (one placement while it holds, a pose per frame while it
    // tweens): a slot showing what the frame before showed there is passed over.
    const FrameData* before = nullptr;
    for (std::size_t f = 0; timeline && f < timeline->frames.size(); ++f) {
        const FrameData& frame = timeline->frames[f];
        for (std::size_t i = 0; i < frame.placements.size(); ++i) {
            const Placement& placement = *frame.placements[i];
            const bool shownBefore =
                before && i < before->placements.size() &&
                (before->placements[i].get() == &placement || before->placements[i]->symbol == placement.symbol);
            if (!shownBefore) note(placement.symbol);
        }
        before = &frame;
    }
    for (const auto& s : states)
        note(s);
}

const char* symbolKindName(SymbolKind kind) {
    switch (kind) {
    case SymbolKind::Clip:
        return "clip";
    case SymbolKind::Sprite:
        return "sprite";
    case SymbolKind::Button:
        return "button";
    case SymbolKind::Shape:
        return "shape";
    case SymbolKind::Svg:
        return "svg";
    case SymbolKind::Bitmap:
        return "bitmap";
    case SymbolKind::Text:
        return "text";
    }
    return "?";
}

} // namespace rt
