#include "runtime/text/HtmlText.h"

#include "runtime/text/StyleSheet.h"
#include "runtime/text/Utf8.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace rt {

namespace {

// Becomes part of the text itself, so a list item is two characters longer than its content.
constexpr const char* kBullet = "\u2022 ";

// Gives null for a missing attribute. The value belongs to the parse tree and must be copied to be
// kept beyond it.
const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* attr = gumbo_get_attribute(&element.attributes, name);
    return attr ? attr->value : nullptr;
}

// An attribute's value as text of the format. The parser writes a numeric reference past U+10FFFF in an attribute
// as bytes that are not UTF-8, which would not read back as they are written.
std::string attributeText(const char* value) { return utf8::sanitize(value); }

// The element's tag name in lower case, also for tags the HTML parser does not know (textformat).
std::string tagName(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    return utf8::lowered(std::string_view(original.data, original.length));
}

// Elements without content, and elements whose end tag is optional (a new one closes the open one), so that they
// do not nest when left open.
bool opensNoLevel(std::string_view name) {
    static constexpr std::string_view kNames[] = {"br",   "img", "hr",     "input",  "meta",  "link",  "wbr", "area",
                                                  "base", "col", "embed",  "source", "track", "param", "p",   "li",
                                                  "dt",   "dd",  "option", "tr",     "td",    "th"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The length of the longest prefix of the markup whose elements nest at most kMaxNesting deep, estimated from
// its tags. The HTML parser's time grows with the square of the nesting depth, so markup nested deeper than any
// real text is cut there rather than parsed for minutes.
size_t boundedNestingPrefix(std::string_view markup) {
    constexpr int kMaxNesting = 200;
    int depth = 0;
    size_t i = 0;
    while ((i = markup.find('<', i)) != std::string_view::npos) {
        size_t start = i++;
        if (i < markup.size() && markup[i] == '/') {
            depth = std::max(0, depth - 1);
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < markup.size() && std::isalnum(static_cast<unsigned char>(markup[nameEnd])))
            ++nameEnd;
        if (nameEnd == i) continue;
        size_t close = markup.find('>', nameEnd);
        bool selfClosing = close != std::string_view::npos && markup[close - 1] == '/';
        if (selfClosing || opensNoLevel(utf8::lowered(markup.substr(i, nameEnd - i)))) continue;
        if (++depth > kMaxNesting) return start;
    }
    return markup.size();
}

// Elements whose content is not text to show.
bool isHidden(GumboTag tag) {
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_TITLE ||
           tag == GUMBO_TAG_TEMPLATE;
}

// Reads a leading number and ignores what follows it: "14px" gives 14, "abc" and a missing
// attribute give nothing.
std::optional<double> parseNumber(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    return value;
}

// Applies the attributes of a `font` element: relative sizes ("+2", "-2") count from the enclosing size.
void applyFontAttributes(const GumboElement& element, TextFormat& format) {
    if (const char* color = attribute(element, "color")) {
        if (auto parsed = parseColor(color)) format.color = parsed;
    }
    if (const char* face = attribute(element, "face"); face && *face) format.font = attributeText(face);
    if (auto spacing = parseNumber(attribute(element, "letterspacing"))) format.letterSpacing = spacing;
    const char* size = attribute(element, "size");
    if (auto value = parseNumber(size)) {
        bool relative = size[0] == '+' || size[0] == '-';
        double resolved = relative ? format.size.value_or(12) + *value : *value;
        if (resolved > 0) format.size = resolved;
    }
}

// Builds formatted text from the parsed tree, walking it with an explicit stack so that deeply nested markup
// cannot exhaust the call stack.
class HtmlBuilder {
public:
    HtmlBuilder(const TextFormat& base, const StyleSheet* styles, HtmlText::WhiteSpace whiteSpace)
        : m_styles(styles), m_condense(whiteSpace == HtmlText::WhiteSpace::Condense) {
        // The base format stays at the bottom of the stack, so there is a format to inherit and to
        // append with even outside all entered elements.
        m_formats.push_back(base);
    }

    // Walks the tree depth first. A frame holds a node and the index of its next child; enter()
    // runs when a child is pushed and leave() when its children are used up, so the two stay
    // paired. The root gets neither call, which is why leave() is skipped for the last frame. The
    // result is moved out, so a builder serves for one tree.
    FormattedText build(const GumboNode* root) {
        struct Frame {
            const GumboNode* node;
            unsigned next;
        };
        std::vector<Frame> stack{{root, 0}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const GumboVector& children = frame.node->v.element.children;
            if (frame.next == children.length) {
                if (stack.size() > 1) leave(frame.node->v.element);
                stack.pop_back();
                continue;
            }
            // The index advances before the push below, which may move the stack's storage and
            // leave `frame` dangling.
            const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
            if (child->type == GUMBO_NODE_ELEMENT) {
                // Skipping the push leaves out the whole subtree, not just the element's own text.
                if (isHidden(child->v.element.tag)) continue;
                enter(child->v.element);
                stack.push_back({child, 0});
            } else if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
                       child->type == GUMBO_NODE_CDATA) {
                addText(child->v.text.text);
            }
        }
        // The break a closing paragraph leaves at the very end makes no line of its own.
        if (m_endsWithBlockBreak) m_out.truncate(m_out.length() - 1);
        return std::move(m_out);
    }

private:
    void enter(const GumboElement& element) {
        TextFormat format = m_formats.back();
        std::string tag = tagName(element);
        switch (element.tag) {
        case GUMBO_TAG_B:
        case GUMBO_TAG_STRONG:
            format.bold = true;
            break;
        case GUMBO_TAG_I:
        case GUMBO_TAG_EM:
            format.italic = true;
            break;
        case GUMBO_TAG_U:
            format.underline = true;
            break;
        case GUMBO_TAG_FONT:
            applyFontAttributes(element, format);
            break;
        case GUMBO_TAG_A:
            if (const char* href = attribute(element, "href")) format.url = attributeText(href);
            break;
        case GUMBO_TAG_P:
            if (const char* align = attribute(element, "align")) {
                if (auto parsed = textAlignFromName(align)) format.align = parsed;
            }
            break;
        default:
            if (tag == "textformat") {
                if (auto leading = parseNumber(attribute(element, "leading"))) format.leading = leading;
            }
            break;
        }
        applyStyles(element, tag, format);
        m_formats.push_back(format);
        startElement(element.tag);
    }

    void applyStyles(const GumboElement& element, const std::string& tag, TextFormat& format) const {
        if (!m_styles) return;
        // The tag's style goes first, so the class's style wins where both set a field.
        if (auto style = m_styles->style(tag)) format.merge(*style);
        if (const char* cls = attribute(element, "class"); cls && *cls) {
            if (auto style = m_styles->style(std::string(".") + cls)) format.merge(*style);
        }
    }

    void startElement(GumboTag tag) {
        if (tag == GUMBO_TAG_P || tag == GUMBO_TAG_LI) {
            // A break is added just when the current line has content. After a closed paragraph
            // the text already ends in "\n", so `<p>a</p><p>b</p>` gives no blank line between
            // them.
            if (!m_out.empty() && !endsWithBreak()) appendRaw("\n");
            if (tag == GUMBO_TAG_LI) appendRaw(kBullet);
        } else if (tag == GUMBO_TAG_BR) {
            appendRaw("\n");
        }
    }

    void leave(const GumboElement& element) {
        if (element.tag == GUMBO_TAG_P || element.tag == GUMBO_TAG_LI) {
            // Written before the format is popped, so the break belongs to the paragraph it ends.
            // The flag is set afterwards because appendRaw() clears it.
            appendRaw("\n");
            m_endsWithBlockBreak = true;
        }
        m_formats.pop_back();
    }

    void addText(std::string_view text) {
        if (!m_condense) {
            appendRaw(text);
            return;
        }
        std::string condensed;
        // Carries the state over from earlier text, so white space split between elements still
        // shrinks to one space: "a " followed by `<b> b</b>` reads "a b". White space at the start
        // of a line is dropped.
        bool atBreak = m_out.empty() || endsWithBreak() || endsWithSpace();
        for (char c : text) {
            bool space = std::isspace(static_cast<unsigned char>(c));
            if (space && atBreak) continue;
            condensed.push_back(space ? ' ' : c);
            atBreak = space;
        }
        appendRaw(condensed);
    }

    void appendRaw(std::string_view text) {
        // Returns before the flag is cleared, so white space condensed to nothing after a closing
        // paragraph does not stop build() from dropping the final break.
        if (text.empty()) return;
        m_out.append(text, m_formats.back());
        m_endsWithBlockBreak = false;
    }

    bool endsWithBreak() const { return !m_out.empty() && m_out.text().back() == '\n'; }
    bool endsWithSpace() const { return !m_out.empty() && m_out.text().back() == ' '; }

    // Not owned and may be null; it has to outlive the walk.
    const StyleSheet* m_styles;
    bool m_condense;
    // The top is the format of the innermost open element; enter() pushes and leave() pops.
    std::vector<TextFormat> m_formats;
    FormattedText m_out;
    bool m_endsWithBlockBreak = false;
};

// Characters that the HTML reader replaces with U+FFFD (or, a carriage return, with a line break) when they stand
// in the markup as they are, but keeps when they come as a numeric reference: the C0 controls but tab and line
// break, DEL, the five C1 controls that its reference table leaves alone, and the noncharacters. The other C1
// controls no markup reads back as: a reference to one reads as a character of an old Windows code page (&#128;
// as the euro sign), so they are written as they are and read as U+FFFD, as NUL does; no markup gives them either.
bool keptOnlyAsReference(char32_t c) {
    if (c < 0x20) return c != '\n' && c != '\t';
    if (c >= 0x7F && c <= 0x9F) return c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

void escapeInto(std::ostringstream& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        switch (text[i]) {
        case '&':
            out << "&amp;";
            break;
        case '<':
            out << "&lt;";
            break;
        case '>':
            out << "&gt;";
            break;
        case '"':
            out << "&quot;";
            break;
        default:
            auto [c, length] = utf8::decodeAt(text, i);
            if (keptOnlyAsReference(c))
                out << "&#" << static_cast<uint32_t>(c) << ';';
            else
                out << text.substr(i, length);
            i += length;
            continue;
        }
        ++i;
    }
}

std::string colorText(uint32_t color) {
    // Exactly "#", six digits and the terminating zero; the mask keeps the number to six digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", color & 0xFFFFFF);
    return buffer;
}

// One run of a paragraph as nested elements; fields the run does not set are left to the enclosing markup.
void serializeRun(std::ostringstream& out, const TextFormat& f, std::string_view text) {
    // End tags are collected in opening order and written in reverse, so the elements nest
    // properly whichever of them a run needs.
    std::vector<const char*> closers;
    auto open = [&](const char* tag, const char* closer) {
        out << tag;
        closers.push_back(closer);
    };
    out << "<font";
    if (f.font) {
        out << " face=\"";
        escapeInto(out, *f.font);
        out << '"';
    }
    if (f.size) out << " size=\"" << Value::numberToText(*f.size) << '"';
    if (f.color) out << " color=\"" << colorText(*f.color) << '"';
    if (f.letterSpacing.value_or(0) != 0) out << " letterspacing=\"" << Value::numberToText(*f.letterSpacing) << '"';
    out << '>';
    if (f.leading.value_or(0) != 0) {
        out << "<textformat leading=\"" << Value::numberToText(*f.leading) << "\">";
        closers.push_back("</textformat>");
    }
    if (f.url && !f.url->empty()) {
        out << "<a href=\"";
        escapeInto(out, *f.url);
        out << "\">";
        closers.push_back("</a>");
    }
    if (f.bold.value_or(false)) open("<b>", "</b>");
    if (f.italic.value_or(false)) open("<i>", "</i>");
    if (f.underline.value_or(false)) open("<u>", "</u>");
    escapeInto(out, text);
    for (auto it = closers.rbegin(); it != closers.rend(); ++it)
        out << *it;
    out << "</font>";
}

} // namespace

FormattedText HtmlText::parse(std::string_view markup, const TextFormat& base, const StyleSheet* styles,
                              WhiteSpace whiteSpace) {
    // The size limit is applied first, so the nesting scan reads a bounded input too.
    std::string_view bounded = utf8::truncate(markup, kMaxInputBytes);
    std::string input = utf8::sanitize(bounded.substr(0, boundedNestingPrefix(bounded)));
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 64; // the error list is not used; keep it from growing with the input
    // The tree refers to the source text of its tags, which tagName() reads, so `input` has to
    // stay alive and the output undestroyed until the builder is done.
    GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
    FormattedText result = HtmlBuilder(base, styles, whiteSpace).build(output->root);
    gumbo_destroy_output(&options, output);
    return result;
}

std::string HtmlText::serialize(const FormattedText& text) {
    std::ostringstream out;
    int paragraphStart = 0;
    const std::string& s = text.text();
    while (true) {
        // Paragraphs are found by character index: "ab\ncd" gives [0, 2) and [3, 5), and the "\n"
        // between them is expressed by the two elements, not written.
        int paragraphEnd = paragraphStart;
        while (paragraphEnd < text.length() && s[static_cast<size_t>(text.byteOffset(paragraphEnd))] != '\n')
            ++paragraphEnd;
        // The first character's alignment stands for the paragraph. An empty paragraph takes it
        // from its "\n" or, at the end of the text, from the last character.
        TextFormat first = text.formatAt(paragraphStart, TextFormat::defaults());
        out << "<p align=\"" << textAlignName(first.align.value_or(TextAlign::Left)) << "\">";
        for (const auto& run : text.runs()) {
            // A run may span several paragraphs, so it is clipped to this one; runs outside it
            // come out empty and are skipped.
            int from = std::max(run.begin, paragraphStart), to = std::min(run.end, paragraphEnd);
            if (from >= to) continue;
            int b0 = text.byteOffset(from), b1 = text.byteOffset(to);
            serializeRun(out, run.format, std::string_view(s).substr(b0, b1 - b0));
        }
        out << "</p>";
        // Checked after writing, so empty text still gives one paragraph and a trailing "\n" gives
        // an empty last one, which parse() reads back as that break.
        if (paragraphEnd >= text.length()) break;
        paragraphStart = paragraphEnd + 1;
    }
    return out.str();
}

} // namespace rt
