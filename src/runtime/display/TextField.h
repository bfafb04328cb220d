#pragma once

#include "runtime/display/InteractiveObject.h"
#include "runtime/text/FormattedText.h"
#include "runtime/text/TextLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class MouseEvent;
class StyleSheet;

// A box of text: plain or marked-up text with per-character formats, laid out by Pango. Field coordinates have
// the box's top-left at the origin and the text inside a 2-unit gutter. The layout is made lazily when the text,
// a format or the box changes, so an unchanged field costs nothing per frame. A click on an "event:" link sends
// TextEvent::LINK with the address after "event:"; other links go to the runtime's URL opener.
class TextField : public InteractiveObject {
public:
    // How the box follows the text: not at all, or growing and shrinking with the edge named kept in place
    // (with word wrap only the height follows).
    enum class AutoSize { None, Left, Center, Right };
    // Dynamic fields show text; input fields take typing (editing is not implemented yet).
    enum class Type { Dynamic, Input };

    TextField();
    ~TextField() override;

    // --- content ---
    const std::string& text() const { return m_content.text(); }
    // Replaces the text; all of it takes the default format. "\r\n" and "\r" become "\n".
    void setText(std::string_view text);
    // The text as markup (paragraphs with their formats and links).
    std::string htmlText() const;
    // Replaces the text with marked-up text (see HtmlText), formatted over the default format and the style sheet.
    void setHtmlText(std::string_view markup);
    // Adds text at the end in the format of the last character.
    void appendText(std::string_view text);
    // Number of characters (code points).
    int length() const { return m_content.length(); }
    // Whether runs of white space in markup show as one space.
    bool condenseWhite() const { return m_condenseWhite; }
    void setCondenseWhite(bool v) { m_condenseWhite = v; }

    // --- formats ---
    // The format of text set later (text, htmlText); setting it merges the fields the given format sets.
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Merges a format into characters [begin, end): both -1 for all text, end -1 for the one character at begin.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by characters [begin, end), with the same range rules as setTextFormat.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the first character (of the default format when empty); setting it colours all text.
    uint32_t textColor() const;
    void setTextColor(uint32_t color);
    const std::shared_ptr<StyleSheet>& styleSheet() const { return m_styleSheet; }
    // Styles for markup set afterwards, and "a:hover" for links under the pointer.
    void setStyleSheet(std::shared_ptr<StyleSheet> sheet);

    // --- the box, in the field's own units (width() and height() are the box as scaled into the parent) ---
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    void setBoxWidth(double w);
    void setBoxHeight(double h);
    // Resize the box, not the scale, so that width() and height() read back what was set.
    void setWidth(double w) override;
    void setHeight(double h) override;
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize mode);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v) { m_multiline = v; }
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    Type type() const { return m_type; }
    void setType(Type t) { m_type = t; }
    // The most characters typing may enter (0: no limit); text set by code is not cut.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = n < 0 ? 0 : n; }
    // Accepted and ignored: every field draws with the device's fonts.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }
    bool border() const { return m_border; }
    void setBorder(bool v);
    uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(uint32_t c);
    bool background() const { return m_background; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(uint32_t c);

    // --- measurement (field coordinates; vertical positions follow the scroll position) ---
    double textWidth() const { return layout().textWidth(); }
    double textHeight() const { return layout().textHeight(); }
    int numLines() const { return layout().numLines(); }
    // The box of character i as drawn; none for line breaks and indices out of range.
    std::optional<Rectangle> getCharBoundaries(int index) const;
    // The character under a point, or -1.
    int getCharIndexAtPoint(double x, double y) const;
    int getLineIndexOfChar(int index) const { return layout().lineIndexOfChar(index); }
    // The line under a point, or -1.
    int getLineIndexAtPoint(double x, double y) const;
    // Characters no installed font could show (drawn as boxes); 0 when all text has real glyphs.
    int unknownGlyphsCount() const { return layout().unknownGlyphsCount(); }

    // --- scrolling (lines counted from 1) ---
    // The first line shown at the top of the box (the line set, kept within 1...maxScrollV as the text changes).
    int scrollV() const;
    void setScrollV(int line);
    // The largest scrollV: the first line of the last boxful of lines.
    int maxScrollV() const;
    // The last line wholly inside the box.
    int bottomScrollV() const;

    // --- links ---

    // --- display object ---
    Rectangle localBounds() const override { return {0, 0, m_boxWidth, m_boxHeight}; }
    // Text fields are hit anywhere in their box.
    bool hitTestLocal(Point local) const override { return localBounds().contains(local.x, local.y); }
    void drawOwn(cairo_t* cr) const override;
    bool hasOwnContent() const override { return !m_content.empty() || m_border || m_background; }
    // Adds text, htmlText, textColor, textWidth, textHeight, numLines, length, wordWrap, multiline, selectable,
    // autoSize, border, borderColor, background, backgroundColor, embedFonts, maxChars, scrollV, maxScrollV,
    // bottomScrollV, type, condenseWhite, defaultTextFormat, styleSheet (width and height set the box).
    std::optional<Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const Value& value) override;
    std::string typeName() const override;

private:
    const TextLayout& layout() const;
    // Notes a change of text, format or box: the layout is made again when next needed, the box follows the
    // text when it auto-sizes, and the renderer redraws.
    void contentChanged();
    void applyAutoSize();
    // The text as drawn: the content with the hover style over the link under the pointer.
    FormattedText displayedText() const;
    double scrollOffset() const;
    std::pair<int, int> formatRange(int begin, int end) const;

    void onClick(Event& event);
    void onPointerMove(Event& event);
    void onPointerLeave(Event& event);
    std::optional<FormattedText::Link> linkAt(const MouseEvent& event) const;
    bool setTextProperty(const std::string& name, const Value& value);
    bool setBoxProperty(const std::string& name, const Value& value);

    FormattedText m_content;
    TextFormat m_defaultFormat = TextFormat::defaults();
    std::shared_ptr<StyleSheet> m_styleSheet;
    bool m_condenseWhite = false;

    double m_boxWidth = 100;
    double m_boxHeight = 100;
    AutoSize m_autoSize = AutoSize::None;
    bool m_wordWrap = false;
    bool m_multiline = false;
    bool m_selectable = true;
    Type m_type = Type::Dynamic;
    int m_maxChars = 0;
    bool m_embedFonts = false;
    bool m_border = false;
    uint32_t m_borderColor = 0x000000;
    bool m_background = false;
    uint32_t m_backgroundColor = 0xFFFFFF;
    int m_scrollV = 1;
    // The first character of the link under the pointer, or -1.
    int m_hoverLink = -1;

    mutable TextLayout m_layout;
    mutable bool m_layoutDirty = true;
};

} // namespace rt
