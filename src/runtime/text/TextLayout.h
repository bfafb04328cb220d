#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/text/FormattedText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace rt {

// Formatted text laid out by Pango, in the coordinates of a text field: the text starts inside a gutter of
// kGutter units on each side of the box. Each paragraph is one Pango layout (so each has its own alignment and
// leading), stacked top to bottom. Every measurement comes from the same layouts draw() shows, so they agree
// with the drawn glyphs. Character indices are code points.
class TextLayout {
public:
    static constexpr double kGutter = 2;

    // Whether lines break to fit the content width.
    enum class Wrap { None, Word };

    // One laid-out line: its vertical extent and its characters [begin, end).
    struct Line {
        double top;
        double height;
        int begin;
        int end;
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays out the text. `contentWidth` is the box width less both gutters: lines wrap to it (Wrap::Word) and
    // paragraphs align in it. `emptyFormat` sizes the line of an empty text.
    void build(const FormattedText& text, const TextFormat& emptyFormat, double contentWidth, Wrap wrap);

    // Width of the widest line and height of all lines, without the gutters.
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    int numLines() const { return static_cast<int>(m_lines.size()); }
    const std::vector<Line>& lines() const { return m_lines; }
    // The logical box of a character, in field coordinates; none for line breaks and indices out of range.
    std::optional<Rectangle> charBoundaries(int index) const;
    // The character under a point in field coordinates, or -1 when the point is over no character.
    int charIndexAtPoint(Point p) const;
    // The line that holds a character, or -1 when out of range.
    int lineIndexOfChar(int index) const;
    // The line at a vertical position in field coordinates, or -1 when outside all lines.
    int lineIndexAtY(double y) const;
    // The link address of the character under a point, if it is linked.
    std::optional<std::string> linkAtPoint(Point p) const;
    // Glyphs no installed font could supply (drawn as boxes); 0 when every character has a real glyph.
    int unknownGlyphsCount() const;

    // Draws the text in field coordinates (the caller clips to the box and scrolls).
    void draw(cairo_t* cr) const;

private:
    struct Paragraph {
        PangoLayout* layout;
        int begin; // first character
        int end;   // one past the last character (the line break is not part of it)
        double x;  // position of the layout's origin relative to the content origin
        double y;
    };

    void clear();
    void addParagraph(int begin, int end, const TextFormat& emptyFormat, double contentWidth, Wrap wrap, double& y);
    // A layout of characters [begin, end) with their formats; `first` gives the font of an empty paragraph.
    PangoLayout* makeLayout(int begin, int end, const TextFormat& first);
    void collectLines(const Paragraph& p);
    const Paragraph* paragraphOf(int index) const;

    FormattedText m_text;
    size_t m_runCursor = 0; // while building: the first run that may reach into the next paragraph
    std::vector<Paragraph> m_paragraphs;
    std::vector<Line> m_lines;
    double m_textWidth = 0;
    double m_textHeight = 0;
};

} // namespace rt
