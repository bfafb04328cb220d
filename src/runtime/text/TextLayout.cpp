#include "runtime/text/TextLayout.h"

#include "runtime/text/FontSystem.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr double kMinSize = 1, kMaxSize = 4096;

int toPango(double units) { return static_cast<int>(std::lround(units * PANGO_SCALE)); }
double fromPango(int value) { return static_cast<double>(value) / PANGO_SCALE; }

double clampedSize(const TextFormat& f) { return std::clamp(f.size.value_or(12), kMinSize, kMaxSize); }

PangoFontDescription* fontDescriptionFor(const TextFormat& f) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FontSystem::instance().familyFor(f.font.value_or("_sans")).c_str());
    pango_font_description_set_absolute_size(desc, clampedSize(f) * PANGO_SCALE);
    pango_font_description_set_weight(desc, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

// A run of a paragraph: its bytes [start, end) within the paragraph and its format.
struct Span {
    unsigned start;
    unsigned end;
    const TextFormat* format;
};

// Stretches of one field per paragraph past this many are merged into the last one. Pango walks a paragraph's
// attributes once per line, so this bounds the cost of pathological markup (thousands of alternating formats
// in one paragraph); no real text comes near it.
constexpr int kMaxStretches = 2000;

// Adds one attribute per stretch of spans over which `key` of the format stays the same, so that text whose
// runs differ in one field only carries one attribute per change of that field. `make` gives the attribute for
// a key, or none for the default.
template <class Key, class Make>
void addStretches(std::vector<PangoAttribute*>& out, const std::vector<Span>& spans, Key key, Make make) {
    size_t i = 0;
    for (int stretches = 1; i < spans.size(); ++stretches) {
        auto value = key(*spans[i].format);
        size_t j = i + 1;
        while (j < spans.size() && (stretches == kMaxStretches || key(*spans[j].format) == value))
            ++j;
        if (PangoAttribute* attr = make(value)) {
            attr->start_index = spans[i].start;
            attr->end_index = spans[j - 1].end;
            out.push_back(attr);
        }
        i = j;
    }
}

PangoAttrList* attributesFor(const std::vector<Span>& spans) {
    std::vector<PangoAttribute*> list;
    addStretches(
        list, spans, [](const TextFormat& f) { return f.font.value_or("_sans"); },
        [](const std::string& font) { return pango_attr_family_new(FontSystem::instance().familyFor(font).c_str()); });
    addStretches(list, spans, clampedSize, [](double size) { return pango_attr_size_new_absolute(toPango(size)); });
    addStretches(
        list, spans, [](const TextFormat& f) { return f.bold.value_or(false); },
        [](bool bold) { return pango_attr_weight_new(bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL); });
    addStretches(
        list, spans, [](const TextFormat& f) { return f.italic.value_or(false); },
        [](bool italic) { return pango_attr_style_new(italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL); });
    addStretches(
        list, spans, [](const TextFormat& f) { return f.color.value_or(0); },
        [](uint32_t color) {
            auto channel = [&](int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); };
            return pango_attr_foreground_new(channel(16), channel(8), channel(0));
        });
    addStretches(
        list, spans, [](const TextFormat& f) { return f.underline.value_or(false); },
        [](bool underline) { return underline ? pango_attr_underline_new(PANGO_UNDERLINE_SINGLE) : nullptr; });
    addStretches(
        list, spans, [](const TextFormat& f) { return f.letterSpacing.value_or(0); },
        [](double spacing) { return spacing != 0 ? pango_attr_letter_spacing_new(toPango(spacing)) : nullptr; });
    // Inserted in order of their starts, each goes to the end of Pango's sorted list instead of into its middle.
    std::stable_sort(list.begin(), list.end(),
                     [](const PangoAttribute* a, const PangoAttribute* b) { return a->start_index < b->start_index; });
    PangoAttrList* attrs = pango_attr_list_new();
    for (PangoAttribute* attr : list)
        pango_attr_list_insert(attrs, attr);
    return attrs;
}

PangoAlignment pangoAlignment(TextAlign align, bool rightToLeft) {
    switch (align) {
    case TextAlign::Center:
        return PANGO_ALIGN_CENTER;
    // Pango mirrors left and right in right-to-left paragraphs; the field's alignment is meant literally.
    case TextAlign::Right:
        return rightToLeft ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    default:
        return rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    }
}

// Where an unwrapped paragraph of the given width starts within the content width.
double alignmentOffset(TextAlign align, double contentWidth, double width) {
    switch (align) {
    case TextAlign::Center:
        return (contentWidth - width) / 2;
    case TextAlign::Right:
        return contentWidth - width;
    default:
        return 0;
    }
}

} // namespace

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() { clear(); }

void TextLayout::clear() {
    for (Paragraph& p : m_paragraphs)
        g_object_unref(p.layout);
    m_paragraphs.clear();
    m_lines.clear();
    m_textWidth = m_textHeight = 0;
}

void TextLayout::build(const FormattedText& text, const TextFormat& emptyFormat, double contentWidth, Wrap wrap) {
    clear();
    m_text = text;
    m_runCursor = 0;
    const std::string& s = m_text.text();
    double y = 0;
    int begin = 0;
    for (int i = 0; i <= m_text.length(); ++i) {
        if (i < m_text.length() && s[static_cast<size_t>(m_text.byteOffset(i))] != '\n') continue;
        addParagraph(begin, i, emptyFormat, contentWidth, wrap, y);
        begin = i + 1;
    }
    m_textHeight = y;
}

void TextLayout::addParagraph(int begin, int end, const TextFormat& emptyFormat, double contentWidth, Wrap wrap,
                              double& y) {
    // An empty paragraph takes the format of its line break (or of the empty text), so its line has a height.
    TextFormat first = m_text.empty() ? emptyFormat : m_text.formatAt(begin, emptyFormat);
    PangoLayout* layout = makeLayout(begin, end, first);
    double leading = first.leading.value_or(0);
    pango_layout_set_spacing(layout, toPango(leading));
    TextAlign align = first.align.value_or(TextAlign::Left);
    if (wrap == Wrap::Word) {
        pango_layout_set_width(layout, toPango(std::max(1.0, contentWidth)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_justify(layout, align == TextAlign::Justify);
    }
    // The paragraph's direction is known once it is laid out; only right-to-left ones need a second pass.
    pango_layout_set_alignment(layout, pangoAlignment(align, false));
    if (pango_layout_get_line_readonly(layout, 0)->resolved_dir == PANGO_DIRECTION_RTL)
        pango_layout_set_alignment(layout, pangoAlignment(align, true));

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double width = fromPango(logical.width);
    double x = wrap == Wrap::Word ? 0 : alignmentOffset(align, contentWidth, width);
    if (!m_paragraphs.empty()) y += leading; // the paragraph's leading also separates it from the one above
    m_paragraphs.push_back({layout, begin, end, x, y});
    collectLines(m_paragraphs.back());
    m_textWidth = std::max(m_textWidth, width);
    y += fromPango(logical.height);
}

PangoLayout* TextLayout::makeLayout(int begin, int end, const TextFormat& first) {
    PangoLayout* layout = pango_layout_new(FontSystem::instance().context());
    int byteStart = m_text.byteOffset(begin);
    pango_layout_set_text(layout, m_text.text().c_str() + byteStart, m_text.byteOffset(end) - byteStart);
    PangoFontDescription* desc = fontDescriptionFor(first);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    std::vector<Span> spans;
    const auto& runs = m_text.runs();
    // Runs are in text order, so each paragraph's runs are found by moving one cursor forward.
    while (m_runCursor < runs.size() && runs[m_runCursor].end <= begin)
        ++m_runCursor;
    for (size_t r = m_runCursor; r < runs.size() && runs[r].begin < end; ++r) {
        int from = std::max(runs[r].begin, begin), to = std::min(runs[r].end, end);
        spans.push_back({static_cast<unsigned>(m_text.byteOffset(from) - byteStart),
                         static_cast<unsigned>(m_text.byteOffset(to) - byteStart), &runs[r].format});
    }
    PangoAttrList* attrs = attributesFor(spans);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    return layout;
}

void TextLayout::collectLines(const Paragraph& p) {
    int byteStart = m_text.byteOffset(p.begin);
    PangoLayoutIter* it = pango_layout_get_iter(p.layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        int first = m_text.indexOfByte(byteStart + line->start_index);
        int last = m_text.indexOfByte(byteStart + line->start_index + line->length);
        m_lines.push_back({kGutter + p.y + fromPango(logical.y), fromPango(logical.height), first, last});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
}

const TextLayout::Paragraph* TextLayout::paragraphOf(int index) const {
    auto it = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), index,
                               [](int i, const Paragraph& p) { return i < p.begin; });
    if (it == m_paragraphs.begin()) return nullptr;
    const Paragraph& p = *(it - 1);
    return index < p.end ? &p : nullptr;
}

std::optional<Rectangle> TextLayout::charBoundaries(int index) const {
    if (index < 0 || index >= m_text.length()) return std::nullopt;
    const Paragraph* p = paragraphOf(index);
    if (!p) return std::nullopt;
    PangoRectangle pos;
    pango_layout_index_to_pos(p->layout, m_text.byteOffset(index) - m_text.byteOffset(p->begin), &pos);
    // Right-to-left glyphs report a negative width from their leading edge.
    double x = fromPango(std::min(pos.x, pos.x + pos.width));
    return Rectangle{kGutter + p->x + x, kGutter + p->y + fromPango(pos.y), fromPango(std::abs(pos.width)),
                     fromPango(pos.height)};
}

int TextLayout::charIndexAtPoint(Point point) const {
    for (const Paragraph& p : m_paragraphs) {
        int px = toPango(point.x - kGutter - p.x), py = toPango(point.y - kGutter - p.y);
        PangoRectangle logical;
        pango_layout_get_extents(p.layout, nullptr, &logical);
        if (py < logical.y || py >= logical.y + logical.height) continue;
        int index = 0, trailing = 0;
        if (!pango_layout_xy_to_index(p.layout, px, py, &index, &trailing)) return -1;
        return m_text.indexOfByte(m_text.byteOffset(p.begin) + index);
    }
    return -1;
}

int TextLayout::lineIndexOfChar(int index) const {
    if (index < 0 || index >= m_text.length()) return -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // A line break belongs to the line it ends.
        if (index >= line.begin &&
            (index < line.end || (index == line.end && i + 1 < m_lines.size() && m_lines[i + 1].begin > index)))
            return static_cast<int>(i);
    }
    return static_cast<int>(m_lines.size()) - 1;
}

int TextLayout::lineIndexAtY(double y) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (y >= m_lines[i].top && y < m_lines[i].top + m_lines[i].height) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> TextLayout::linkAtPoint(Point p) const {
    int index = charIndexAtPoint(p);
    if (index < 0) return std::nullopt;
    TextFormat format = m_text.formatAt(index, {});
    if (!format.url || format.url->empty()) return std::nullopt;
    return format.url;
}

int TextLayout::unknownGlyphsCount() const {
    int count = 0;
    for (const Paragraph& p : m_paragraphs)
        count += pango_layout_get_unknown_glyphs_count(p.layout);
    return count;
}

void TextLayout::draw(cairo_t* cr) const {
    for (const Paragraph& p : m_paragraphs) {
        cairo_move_to(cr, kGutter + p.x, kGutter + p.y);
        pango_cairo_show_layout(cr, p.layout);
    }
}

} // namespace rt
