/*
 * Keeps formatted content, a box and a scroll position, and derives the text layout from them on
 * demand. Changes to text, formats or wrapping end in contentChanged, which marks the layout
 * stale, refits the box when auto-size is on and invalidates the drawing. Measuring, scrolling and
 * drawing all go through layout(), which rebuilds only when stale. Pointer events are matched to
 * links by character index: a click opens the link or dispatches a text event, and hovering
 * restyles it through the style sheet.
 */
#include "runtime/display/TextField.h"

#include "runtime/io/UrlOpener.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/StyleSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr std::string_view kEventScheme = "event:";

void setSourceColor(cairo_t* cr, uint32_t color) {
    // The colour is 0xRRGGBB, scaled to cairo's 0 to 1 range: 0xFF8000 becomes 1, about 0.502 and
    // 0.
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
}

std::optional<TextField::AutoSize> autoSizeFromName(const std::string& name) {
    if (name == "none") return TextField::AutoSize::None;
    if (name == "left") return TextField::AutoSize::Left;
    if (name == "center") return TextField::AutoSize::Center;
    if (name == "right") return TextField::AutoSize::Right;
    // An unknown name gives no value, which setBoxProperty turns into None.
    return std::nullopt;
}

const char* autoSizeName(TextField::AutoSize mode) {
    switch (mode) {
    case TextField::AutoSize::Left:
        return "left";
    case TextField::AutoSize::Center:
        return "center";
    case TextField::AutoSize::Right:
        return "right";
    default:
        return "none";
    }
}

} // namespace

TextField::TextField() {
    // NOTE: the listeners capture a raw `this`; they live in this object's own listener table and die with it.
    addEventListener(MouseEvent::CLICK, Listener([this](Event& e) { onClick(e); }));
    addEventListener(MouseEvent::MOUSE_MOVE, Listener([this](Event& e) { onPointerMove(e); }));
    addEventListener(MouseEvent::ROLL_OUT, Listener([this](Event& e) { onPointerLeave(e); }));
}

TextField::~TextField() = default;

std::string TextField::typeName() const {
    std::string name = DisplayObject::typeName();
    return name == "DisplayObject" ? "TextField" : name;
}

// --- content ---

void TextField::setText(std::string_view text) {
    m_content = FormattedText(text, m_defaultFormat);
    // The hovered link is remembered by its first character's index, which means nothing in the
    // new content.
    m_hoverLink = -1;
    contentChanged();
}

std::string TextField::htmlText() const { return HtmlText::serialize(m_content); }

void TextField::setHtmlText(std::string_view markup) {
    auto whiteSpace = m_condenseWhite ? HtmlText::WhiteSpace::Condense : HtmlText::WhiteSpace::Keep;
    m_content = HtmlText::parse(markup, m_defaultFormat, m_styleSheet.get(), whiteSpace);
    m_hoverLink = -1;
    contentChanged();
}

void TextField::appendText(std::string_view text) {
    // The new text takes the format found at the end of the content. Earlier indices do not move,
    // so the hovered link is kept, unlike in setText.
    m_content.append(text, m_content.formatAt(m_content.length(), m_defaultFormat));
    contentChanged();
}

// --- formats ---

void TextField::setDefaultTextFormat(const TextFormat& format) { m_defaultFormat.merge(format); }

std::pair<int, int> TextField::formatRange(int begin, int end) const {
    // Two negative ends mean the whole text, and a negative end alone means one character: (3, -1)
    // gives 3 to 4, while (-1, 5) gives 0 to 5. The end is exclusive.
    if (begin < 0 && end < 0) return {0, length()};
    if (end < 0) return {begin, begin + 1};
    return {std::max(0, begin), end};
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    auto [from, to] = formatRange(begin, end);
    m_content.applyFormat(format, from, to);
    contentChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    auto [from, to] = formatRange(begin, end);
    return m_content.commonFormat(from, to, m_defaultFormat);
}

// The first character's format stands for the whole field; a format without a colour reads as 0,
// black.
uint32_t TextField::textColor() const { return m_content.formatAt(0, m_defaultFormat).color.value_or(0); }

void TextField::setTextColor(uint32_t color) {
    TextFormat format;
    // Only the low 24 bits count: 0xFF336699 is kept as 0x336699.
    format.color = color & 0xFFFFFF;
    // The default format carries the colour to text set later, and the next call to the text
    // already there.
    m_defaultFormat.merge(format);
    setTextFormat(format);
}

void TextField::setStyleSheet(std::shared_ptr<StyleSheet> sheet) {
    // The content is not parsed again: the new sheet serves markup set from now on, and the hover
    // style at once.
    m_styleSheet = std::move(sheet);
    m_hoverLink = -1;
    contentChanged();
}

// --- box ---

void TextField::setBoxWidth(double w) {
    // NaN, infinite and negative widths all become 0, so the layout gets only finite sizes.
    w = std::max(0.0, std::isfinite(w) ? w : 0.0);
    if (w == m_boxWidth) return;
    m_boxWidth = w;
    contentChanged();
}

void TextField::setBoxHeight(double h) {
    h = std::max(0.0, std::isfinite(h) ? h : 0.0);
    if (h == m_boxHeight) return;
    m_boxHeight = h;
    contentChanged();
}

void TextField::setWidth(double w) {
    // The width asked for includes the scale: 200 at scale 2 makes the box 100 wide. At scale 0 no
    // box could give it, so the call is ignored.
    if (scaleX() != 0) setBoxWidth(w / std::fabs(scaleX()));
}

void TextField::setHeight(double h) {
    if (scaleY() != 0) setBoxHeight(h / std::fabs(scaleY()));
}

void TextField::setAutoSize(AutoSize mode) {
    m_autoSize = mode;
    contentChanged();
}

void TextField::setWordWrap(bool v) {
    m_wordWrap = v;
    contentChanged();
}

void TextField::setBorder(bool v) {
    m_border = v;
    // Border and background do not move the text, so a redraw is enough and the layout stays
    // valid.
    invalidateContent();
}

void TextField::setBorderColor(uint32_t c) {
    m_borderColor = c & 0xFFFFFF;
    invalidateContent();
}

void TextField::setBackground(bool v) {
    m_background = v;
    invalidateContent();
}

void TextField::setBackgroundColor(uint32_t c) {
    m_backgroundColor = c & 0xFFFFFF;
    invalidateContent();
}

// --- layout ---

void TextField::contentChanged() {
    // Must come before applyAutoSize, which measures through layout() and would otherwise fit the
    // box to the old text.
    m_layoutDirty = true;
    if (m_autoSize != AutoSize::None) applyAutoSize();
    invalidateContent();
}

void TextField::applyAutoSize() {
    const TextLayout& laid = layout();
    // With word wrap the width is an input and only the height follows the text; without it both
    // do.
    double width = m_wordWrap ? m_boxWidth : laid.textWidth() + 2 * TextLayout::kGutter;
    double height = laid.textHeight() + 2 * TextLayout::kGutter;
    if (width != m_boxWidth) {
        // The named edge stays in place: the left one, the centre or the right one.
        double shift = m_autoSize == AutoSize::Center  ? (m_boxWidth - width) / 2
                       : m_autoSize == AutoSize::Right ? m_boxWidth - width
                                                       : 0;
        // When the box shrinks from 100 to 60, Right moves x by 40 and Center by 20, while Left
        // leaves it alone.
        if (shift != 0) setX(x() + shift);
        m_boxWidth = width;
        // Unwrapped paragraphs align within the box, so they are placed again in the new width.
        m_layoutDirty = true;
    }
    // The height is not an input of the layout, so setting it does not make the layout stale.
    m_boxHeight = height;
}

const TextLayout& TextField::layout() const {
    if (m_layoutDirty) {
        auto wrap = m_wordWrap ? TextLayout::Wrap::Word : TextLayout::Wrap::None;
        // The text gets the box less a gutter on both sides, or 0 when the box is narrower than
        // the two gutters.
        m_layout.build(displayedText(), m_defaultFormat, std::max(0.0, m_boxWidth - 2 * TextLayout::kGutter), wrap);
        m_layoutDirty = false;
    }
    return m_layout;
}

FormattedText TextField::displayedText() const {
    // The hover style goes onto a copy, so m_content, and with it htmlText(), does not pick it up.
    std::optional<TextFormat> hover = m_styleSheet ? m_styleSheet->style("a:hover") : std::nullopt;
    if (m_hoverLink < 0 || !hover) return m_content;
    FormattedText shown = m_content;
    for (const auto& link : m_content.links()) {
        if (link.begin == m_hoverLink) shown.applyFormat(*hover, link.begin, link.end);
    }
    return shown;
}

// --- measurement and scrolling ---

int TextField::scrollV() const { return std::clamp(m_scrollV, 1, maxScrollV()); }

// How far the text is shifted up: with line tops at 2, 16 and 30, scrollV 3 gives 28. scrollV()
// clamps the stored line on each read, because the text or box may have changed since it was set.
double TextField::scrollOffset() const {
    int first = scrollV();
    const auto& lines = layout().lines();
    if (first <= 1 || lines.empty()) return 0;
    return lines[static_cast<size_t>(first - 1)].top - lines.front().top;
}

std::optional<Rectangle> TextField::getCharBoundaries(int index) const {
    auto box = layout().charBoundaries(index);
    // Layout positions ignore scrolling, so results have the offset taken off here, and the point
    // lookups below add it before asking the layout.
    if (box) box->y -= scrollOffset();
    return box;
}

int TextField::getCharIndexAtPoint(double x, double y) const {
    return layout().charIndexAtPoint({x, y + scrollOffset()});
}

int TextField::getLineIndexAtPoint(double x, double y) const {
    if (!localBounds().contains(x, y)) return -1;
    return layout().lineIndexAtY(y + scrollOffset());
}

void TextField::setScrollV(int line) {
    int clamped = std::clamp(line, 1, maxScrollV());
    if (clamped == m_scrollV) return;
    m_scrollV = clamped;
    invalidateContent();
}

int TextField::maxScrollV() const {
    const auto& lines = layout().lines();
    double visible = m_boxHeight - 2 * TextLayout::kGutter;
    double bottom = lines.empty() ? 0 : lines.back().top + lines.back().height;
    int first = static_cast<int>(lines.size());
    // Walk back while the lines from `first` down to the last one still fit in the box.
    while (first > 1 && bottom - lines[static_cast<size_t>(first - 2)].top <= visible + 1e-6)
        --first;
    // With no lines first is 0, and scroll positions start at 1.
    return std::max(1, first);
}

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 1;
    int first = scrollV();
    double top = lines[static_cast<size_t>(first - 1)].top;
    double visible = m_boxHeight - 2 * TextLayout::kGutter;
    int last = first;
    while (last < static_cast<int>(lines.size())) {
        const auto& next = lines[static_cast<size_t>(last)];
        if (next.top + next.height - top > visible + 1e-6) break;
        ++last;
    }
    return last;
}

// --- drawing ---

void TextField::drawOwn(cairo_t* cr) const {
    cairo_save(cr);
    // One path serves twice: the fill preserves it so that it can then become the clip keeping
    // scrolled text inside the box.
    cairo_rectangle(cr, 0, 0, m_boxWidth, m_boxHeight);
    if (m_background) {
        setSourceColor(cr, m_backgroundColor);
        cairo_fill_preserve(cr);
    }
    cairo_clip(cr);
    cairo_translate(cr, 0, -scrollOffset());
    layout().draw(cr);
    cairo_restore(cr);
    if (m_border && m_boxWidth >= 1 && m_boxHeight >= 1) {
        cairo_save(cr);
        // Drawn after the restore, so the border neither scrolls nor is clipped. The half-unit
        // inset keeps the one-unit stroke inside the box, covering 0 to 1 at the left edge.
        cairo_rectangle(cr, 0.5, 0.5, m_boxWidth - 1, m_boxHeight - 1);
        setSourceColor(cr, m_borderColor);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// --- links ---

std::optional<FormattedText::Link> TextField::linkAt(const MouseEvent& event) const {
    int index = getCharIndexAtPoint(event.localX, event.localY);
    if (index < 0) return std::nullopt;
    for (const auto& link : m_content.links()) {
        // The end is exclusive: a link from 5 to 9 covers characters 5 to 8.
        if (index >= link.begin && index < link.end) return link;
    }
    return std::nullopt;
}

void TextField::onClick(Event& event) {
    auto* pointer = dynamic_cast<MouseEvent*>(&event);
    // Events aimed at another object are ignored, even when they reach this field's listeners.
    if (!pointer || event.target() != this) return;
    auto link = linkAt(*pointer);
    if (!link) return;
    if (link->url.starts_with(kEventScheme)) {
        // The rest of the address becomes the event's text: "event:help" dispatches "help".
        dispatchEvent(TextEvent(TextEvent::LINK, link->url.substr(kEventScheme.size())));
        return;
    }
    // Ordinary links go to the platform, which opens only the allowed schemes.
    navigateToURL(link->url);
}

void TextField::onPointerMove(Event& event) {
    auto* pointer = dynamic_cast<MouseEvent*>(&event);
    // Without an a:hover style hovering changes nothing on screen, so the link search is skipped.
    if (!pointer || event.target() != this || !m_styleSheet || !m_styleSheet->style("a:hover")) return;
    auto link = linkAt(*pointer);
    int hovered = link ? link->begin : -1;
    // Moves within the same link stop here; otherwise each one would cause a new layout.
    if (hovered == m_hoverLink) return;
    m_hoverLink = hovered;
    contentChanged();
}

void TextField::onPointerLeave(Event&) {
    // Nothing was hovered, so there is no style to take off and no need for a new layout.
    if (m_hoverLink < 0) return;
    m_hoverLink = -1;
    contentChanged();
}

// --- reflection ---

std::optional<Value> TextField::getProperty(const std::string& name) const {
    if (name == "text") return Value(text());
    if (name == "htmlText") return Value(htmlText());
    // Colours are passed as doubles, which hold each 32-bit value exactly.
    if (name == "textColor") return Value(static_cast<double>(textColor()));
    if (name == "textWidth") return Value(textWidth());
    if (name == "textHeight") return Value(textHeight());
    if (name == "numLines") return Value(numLines());
    if (name == "length") return Value(length());
    if (name == "wordWrap") return Value(m_wordWrap);
    if (name == "multiline") return Value(m_multiline);
    if (name == "selectable") return Value(m_selectable);
    if (name == "autoSize") return Value(autoSizeName(m_autoSize));
    if (name == "border") return Value(m_border);
    if (name == "borderColor") return Value(static_cast<double>(m_borderColor));
    if (name == "background") return Value(m_background);
    if (name == "backgroundColor") return Value(static_cast<double>(m_backgroundColor));
    if (name == "embedFonts") return Value(m_embedFonts);
    if (name == "maxChars") return Value(m_maxChars);
    if (name == "scrollV") return Value(scrollV());
    if (name == "maxScrollV") return Value(maxScrollV());
    if (name == "bottomScrollV") return Value(bottomScrollV());
    if (name == "type") return Value(m_type == Type::Input ? "input" : "dynamic");
    if (name == "condenseWhite") return Value(m_condenseWhite);
    if (name == "defaultTextFormat") return m_defaultFormat.toValue();
    if (name == "styleSheet") return m_styleSheet ? Value(m_styleSheet) : Value();
    return InteractiveObject::getProperty(name);
}

bool TextField::setProperty(const std::string& name, const Value& value) {
    // The first part that knows the name takes it. The two text field parts return false only for
    // names they do not handle, before changing anything, so names such as numLines, readable but
    // not set here, go on to the base class.
    return setTextProperty(name, value) || setBoxProperty(name, value) || InteractiveObject::setProperty(name, value);
}

// For "type", any text other than "input" selects Dynamic.
bool TextField::setTextProperty(const std::string& name, const Value& value) {
    if (name == "text")
        setText(value.toText());
    else if (name == "htmlText")
        setHtmlText(value.toText());
    else if (name == "textColor")
        setTextColor(value.toUint32());
    else if (name == "defaultTextFormat")
        setDefaultTextFormat(TextFormat::fromValue(value));
    else if (name == "styleSheet")
        setStyleSheet(value.as<StyleSheet>());
    else if (name == "condenseWhite")
        setCondenseWhite(value.toBool());
    else if (name == "embedFonts")
        setEmbedFonts(value.toBool());
    else if (name == "maxChars")
        setMaxChars(value.toInt32());
    else if (name == "selectable")
        setSelectable(value.toBool());
    else if (name == "type")
        setType(value.toText() == "input" ? Type::Input : Type::Dynamic);
    else
        return false;
    return true;
}

// An unknown "autoSize" name turns auto-sizing off instead of being refused, and "scrollV" is
// clamped by its setter.
bool TextField::setBoxProperty(const std::string& name, const Value& value) {
    if (name == "wordWrap")
        setWordWrap(value.toBool());
    else if (name == "multiline")
        setMultiline(value.toBool());
    else if (name == "autoSize")
        setAutoSize(autoSizeFromName(value.toText()).value_or(AutoSize::None));
    else if (name == "border")
        setBorder(value.toBool());
    else if (name == "borderColor")
        setBorderColor(value.toUint32());
    else if (name == "background")
        setBackground(value.toBool());
    else if (name == "backgroundColor")
        setBackgroundColor(value.toUint32());
    else if (name == "scrollV")
        setScrollV(value.toInt32());
    else
        return false;
    return true;
}

} // namespace rt
