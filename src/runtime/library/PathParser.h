#pragma once

#include "runtime/display/Graphics.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace rt {

// Parses the path text of inline drawings, a subset of SVG path data: M L H V Q C Z and their relative lower-case
// forms, numbers separated by blanks or commas, a command letter repeating implicitly. Throws
// std::invalid_argument with the offending position on anything else.
class PathParser {
public:
    static std::vector<Graphics::Segment> parse(std::string_view text);

private:
    // Whether a command's coordinates are absolute (upper-case letter) or offsets from the pen (lower-case).
    enum class Coordinates { Absolute, Relative };

    explicit PathParser(std::string_view text) : m_text(text) {}
    void run();
    void command(char op);
    bool atNumber();
    double number();
    Point point(Coordinates coordinates);
    void skipSeparators();
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view m_text;
    std::size_t m_pos = 0;
    Point m_pen, m_start;
    std::vector<Graphics::Segment> m_segments;
};

} // namespace rt
