#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The runtime's debug log: keeps every entry for tests and optionally echoes each to standard error.
class Log {
public:
    void write(std::string_view text);

    // Print each entry to standard error as it is written (the runner's --trace).
    void setEcho(bool echo) { m_echo = echo; }
    bool echo() const { return m_echo; }

    const std::vector<std::string>& lines() const { return m_lines; }
    // True when some entry contains the text.
    bool contains(std::string_view text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    bool m_echo = false;
};

} // namespace rt
