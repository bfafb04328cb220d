#include "runtime/library/SymbolDef.h"

#include <unordered_set>

namespace rt {

std::vector<std::string> SymbolDef::references() const {
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    auto note = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) out.push_back(name);
    };
    // A layer places the same symbol on frame after frame (one placement while it holds, a pose per frame while it
    // tweens): a slot showing what the frame before showed there is passed over.
    const FrameData* before = nullptr;
    for (std::size_t f = 0; timeline && f < timeline->frames.size(); ++f) {
        const FrameData& frame = timeline->frames[f];
        for (std::size_t i = 0; i < frame.placements.size(); ++i) {
            const std::string& symbol = frame.placements[i]->symbol;
            if (!before || i >= before->placements.size() || before->placements[i]->symbol != symbol) note(symbol);
        }
        before = &frame;
    }
    for (const auto& s : states)
        note(s);
    return out;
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
