/*
 * Walks the references between symbols depth first, keeping a mark and a height for each symbol
 * across all starting points, so a symbol already finished is not walked again. A reference back
 * to a symbol still on the current path is a cycle. Heights are worked out on the way back up,
 * once everything a symbol places is finished.
 */
#include "runtime/library/SymbolGraph.h"

#include "runtime/library/ArtJson.h"

#include <algorithm>
#include <vector>

namespace rt {

void SymbolGraph::check(const SymbolMap& symbols) {
    SymbolGraph graph(symbols);
    // Must come first: the walk looks symbols up with at(), which would throw a bare
    // std::out_of_range for an unknown name.
    graph.checkReferences();
    for (const auto& [name, def] : symbols)
        graph.visitFrom(name);
}

void SymbolGraph::checkReferences() {
    for (const auto& [name, def] : m_symbols) {
        for (const auto& ref : def->references)
            if (!m_symbols.count(ref)) ArtContext{def->file, name}.fail("places unknown symbol \"" + ref + "\"");
    }
}

void SymbolGraph::visitFrom(const std::string& start) {
    if (m_marks[start] == Mark::Done) return;
    // An explicit stack rather than recursion: a hostile library must not be able to overflow ours.
    struct Step {
        std::string name;
        // Refers to the list inside the SymbolDef, not to the path, so it stays valid when the
        // path grows.
        const std::vector<std::string>& refs;
        std::size_t next = 0;
    };
    std::vector<Step> path;
    auto enter = [&](const std::string& name) {
        m_marks[name] = Mark::OnPath;
        path.push_back({name, m_symbols.at(name)->references});
    };
    enter(start);
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next < top.refs.size()) {
            std::string ref = top.refs[top.next++]; // a copy: entering it may move the path
            Mark mark = m_marks[ref];
            if (mark == Mark::OnPath) {
                std::string cycle;
                auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.name == ref; });
                // With A, B, C on the path and C placing B, the message reads "B -> C -> B"; A
                // leads to the cycle but is left out.
                for (auto it = from; it != path.end(); ++it)
                    cycle += it->name + " -> ";
                const auto& def = *m_symbols.at(ref);
                ArtContext{def.file, ref}.fail("places itself: " + cycle + ref);
            }
            if (mark == Mark::Unseen) enter(ref);
            continue;
        }
        // A symbol that places nothing has height 1, one that places it 2. Height 200 passes and
        // 201 fails.
        int height = 1;
        for (const auto& ref : top.refs)
            height = std::max(height, m_height[ref] + 1);
        if (height > kMaxNesting) {
            const auto& def = *m_symbols.at(top.name);
            ArtContext{def.file, top.name}.fail("nests symbols deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        m_height[top.name] = height;
        m_marks[top.name] = Mark::Done;
        path.pop_back();
    }
}

} // namespace rt
