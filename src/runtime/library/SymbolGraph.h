#pragma once

#include "runtime/library/SymbolDef.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

// Checks how the symbols of a library place one another before anything is made from them: every placed symbol
// exists, no symbol contains itself (directly or through others), and nesting stays shallow enough that making
// an object can never exhaust the stack. Throws std::runtime_error naming the file and symbol at fault.
class SymbolGraph {
public:
    static constexpr int kMaxNesting = 200;

    using SymbolMap = std::map<std::string, std::shared_ptr<SymbolDef>>;
    static void check(const SymbolMap& symbols);

private:
    explicit SymbolGraph(const SymbolMap& symbols) : m_symbols(symbols) {}
    // Checks that every symbol that a symbol places exists.
    void checkReferences();
    void visitFrom(const std::string& start);

    const SymbolMap& m_symbols;
    enum class Mark { Unseen, OnPath, Done };
    std::unordered_map<std::string, Mark> m_marks;
    std::unordered_map<std::string, int> m_height; // levels of symbols below and including this one
};

} // namespace rt
