/*
 * Keeps a copy of every entry whether or not echo is on; a search scans those copies and stops at
 * the first match.
 */
#include "runtime/core/Log.h"

#include <cstdio>

namespace rt {

void Log::write(std::string_view text) {
    m_lines.emplace_back(text);
    if (m_echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

bool Log::contains(std::string_view text) const {
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace rt
