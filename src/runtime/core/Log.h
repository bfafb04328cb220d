#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace rt {

// The runtime's debug log: keeps the most recent entries for tests and optionally echoes each to standard error.
// It is a bounded ring, so a game left running for hours holds the same memory as one just started: past
// `capacity` entries the oldest goes for each new one (`dropped` counts them). Tests read what is kept.
class Log {
public:
    // About 300 KB of the game's trace lines, some thirty play-throughs' worth.
    static constexpr size_t kDefaultCapacity = 4096;

    void write(std::string_view text);

    // Print each entry to standard error as it is written (the runner's --trace).
    void setEcho(bool echo) { m_echo = echo; }
    bool echo() const { return m_echo; }

    // The kept entries, oldest first.
    const std::deque<std::string>& lines() const { return m_lines; }
    // True when some kept entry contains the text.
    bool contains(std::string_view text) const;
    void clear() { m_lines.clear(); }

    // How many entries are kept at most (at least one); lowering it drops the oldest at once.
    void setCapacity(size_t capacity);
    size_t capacity() const { return m_capacity; }
    // Entries that left the ring since the log was made.
    size_t dropped() const { return m_dropped; }

private:
    void trim();

    std::deque<std::string> m_lines;
    size_t m_capacity = kDefaultCapacity;
    size_t m_dropped = 0;
    bool m_echo = false;
};

} // namespace rt
