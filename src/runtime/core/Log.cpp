/*
 * Appends each entry, then trims from the front until the capacity holds, counting what goes.
 */
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rt {

void Log::write(std::string_view text) {
    m_lines.emplace_back(text);
    trim();
    if (m_echo) {
        // Written by length, since a string_view need not end in a null.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

bool Log::contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void Log::setCapacity(size_t capacity) {
    // A capacity of 0 becomes 1, so the newest entry is kept.
    m_capacity = std::max<size_t>(1, capacity);
    trim();
}

void Log::trim() {
    while (m_lines.size() > m_capacity) {
        m_lines.pop_front();
        ++m_dropped;
    }
}

} // namespace rt
