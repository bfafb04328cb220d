#include "runtime/library/SymbolDef.h"

#include <unordered_set>

namespace rt {

std::vector<std::string> SymbolDef::references() const {
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    auto note = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) out.push_back(name);
    };
    if (timeline)
        for (int f = 1; f <= timeline->totalFrames(); ++f)
            for (std::size_t i = 0; i < timeline->frames[f - 1].placements.size(); ++i)
                if (!timeline->sameAsFrameBefore(f, i)) note(timeline->frames[f - 1].placements[i]->symbol);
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
