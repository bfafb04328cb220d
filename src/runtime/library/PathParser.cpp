/*
 * Turns path text into drawing segments in one left-to-right pass. run() settles which command
 * letter applies, and command() takes that command's numbers through point() and number(), which
 * advance the shared cursor m_pos. A command that succeeds appends one segment and leaves m_pen
 * where it ended, the origin for the next relative coordinates.
 */
#include "runtime/library/PathParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace rt {

namespace {

// 1,048,576 characters; text of exactly this length still passes.
constexpr std::size_t kMaxPathText = 1 << 20;

} // namespace

std::vector<Graphics::Segment> PathParser::parse(std::string_view text) {
    if (text.size() > kMaxPathText) throw std::invalid_argument("path text too long");
    PathParser parser(text);
    parser.run();
    return std::move(parser.m_segments);
}

void PathParser::fail(const std::string& what) const {
    throw std::invalid_argument("path: " + what + " at character " + std::to_string(m_pos + 1));
}

void PathParser::skipSeparators() {
    while (m_pos < m_text.size() && (std::isspace(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == ','))
        ++m_pos;
}

bool PathParser::atNumber() {
    skipSeparators();
    if (m_pos >= m_text.size()) return false;
    char c = m_text[m_pos];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

double PathParser::number() {
    if (!atNumber()) fail("expected a number");
    std::size_t start = m_pos;
    // std::from_chars reads a leading minus but not a plus, so the plus is stepped over first.
    if (m_text[m_pos] == '+') ++m_pos;
    double value = 0;
    auto [end, ec] = std::from_chars(m_text.data() + m_pos, m_text.data() + m_text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) {
        // fail() reports m_pos, so the cursor goes back to put the message at the number's first
        // character, sign included.
        m_pos = start;
        fail("bad number");
    }
    m_pos = static_cast<std::size_t>(end - m_text.data());
    return value;
}

Point PathParser::point(Coordinates coordinates) {
    double x = number();
    double y = number();
    return coordinates == Coordinates::Relative ? Point{m_pen.x + x, m_pen.y + y} : Point{x, y};
}

void PathParser::run() {
    char op = 0;
    skipSeparators();
    while (m_pos < m_text.size()) {
        char c = m_text[m_pos];
        std::size_t before = m_pos;
        if (std::isalpha(static_cast<unsigned char>(c))) {
            op = c;
            ++m_pos;
        } else if (op == 0) {
            fail("a path must start with a command");
        }
        // op outlives the loop turn, so numbers without a letter reuse it: "M0 0 5 5" gives a move
        // to (0,0), then a line to (5,5).
        command(op);
        // Only a close takes no numbers; numbers after it have no command.
        if (m_pos == before) fail("expected a command");
        // After a move, further coordinate pairs are lines.
        if (op == 'M') op = 'L';
        if (op == 'm') op = 'l';
        skipSeparators();
    }
}

void PathParser::command(char op) {
    using Op = Graphics::Op;
    const Coordinates at = std::islower(static_cast<unsigned char>(op)) ? Coordinates::Relative : Coordinates::Absolute;
    const bool rel = at == Coordinates::Relative;
    switch (std::toupper(static_cast<unsigned char>(op))) {
    case 'M':
        m_pen = m_start = point(at);
        m_segments.push_back({Op::Move, {m_pen}});
        return;
    case 'L':
        m_pen = point(at);
        break;
    case 'H':
        m_pen.x = rel ? m_pen.x + number() : number();
        break;
    case 'V':
        m_pen.y = rel ? m_pen.y + number() : number();
        break;
    case 'Q': {
        // The control point and the end are both offsets from the pen before the curve: from
        // (10,10), "q5 0 10 0" gives control (15,10) and end (20,10). Moving the pen earlier would
        // shift later points.
        Point c = point(at);
        m_pen = point(at);
        m_segments.push_back({Op::Curve, {c, m_pen}});
        return;
    }
    case 'C': {
        Point c1 = point(at);
        Point c2 = point(at);
        m_pen = point(at);
        m_segments.push_back({Op::Cubic, {c1, c2, m_pen}});
        return;
    }
    case 'Z':
        // The pen returns to the subpath's start, so a relative command after the close measures
        // from there.
        m_pen = m_start;
        m_segments.push_back({Op::Close, {m_start}});
        return;
    default:
        fail(std::string("unsupported command '") + op + "'");
    }
    m_segments.push_back({Op::Line, {m_pen}});
}

} // namespace rt
