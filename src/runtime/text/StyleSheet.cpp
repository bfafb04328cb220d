/*
 * Reads a small subset of CSS into text formats stored by selector. parseCSS() strips comments,
 * then takes one rule at a time: parseDeclarations() turns its block into a format by way of
 * applyProperty(), and setStyle() stores that format under each selector of the rule. Selectors
 * are plain keys in lower case, with no matching of nested or combined ones.
 */
#include "runtime/text/StyleSheet.h"

#include "runtime/text/Utf8.h"

#include <cctype>
#include <cstdlib>

namespace rt {

namespace {

std::string_view trimmed(std::string_view s) {
    // The cast matters because isspace() is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string withoutComments(std::string_view css) {
    std::string out;
    size_t i = 0;
    while (i < css.size()) {
        if (css.compare(i, 2, "/*") == 0) {
            size_t close = css.find("*/", i + 2);
            i = close == std::string_view::npos ? css.size() : close + 2;
        } else {
            out.push_back(css[i++]);
        }
    }
    return out;
}

// A CSS length or number ("14px", "14"); "none" for anything else.
std::optional<double> parseLength(std::string_view value) {
    // strtod() needs a terminated string, which a view does not promise, hence the copy.
    std::string text(trimmed(value));
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    std::string_view unit = trimmed(std::string_view(end));
    // Both units keep the number unchanged: "14px" and "14pt" give 14, while "2em" gives no value.
    if (!unit.empty() && unit != "px" && unit != "pt") return std::nullopt;
    return number;
}

void applyProperty(TextFormat& format, const std::string& name, std::string_view value) {
    std::string v = utf8::lowered(trimmed(value));
    if (name == "color")
        format.color = parseColor(v);
    else if (name == "font-family")
        format.font = std::string(trimmed(value));
    else if (name == "font-size")
        format.size = parseLength(v);
    else if (name == "font-weight")
        format.bold = v == "bold" || v == "700" || v == "800" || v == "900";
    else if (name == "font-style")
        format.italic = v == "italic" || v == "oblique";
    else if (name == "text-decoration")
        format.underline = v == "underline";
    else if (name == "text-align")
        format.align = textAlignFromName(v);
    else if (name == "letter-spacing")
        format.letterSpacing = parseLength(v);
    else if (name == "leading")
        format.leading = parseLength(v);
}

// Splits the block at semicolons, the last of which may be missing, and each piece at its first
// colon. Pieces without a colon are skipped.
TextFormat parseDeclarations(std::string_view block) {
    TextFormat format;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find(';', start);
        if (end == std::string_view::npos) end = block.size();
        std::string_view declaration = block.substr(start, end - start);
        size_t colon = declaration.find(':');
        if (colon != std::string_view::npos)
            applyProperty(format, utf8::lowered(trimmed(declaration.substr(0, colon))), declaration.substr(colon + 1));
        start = end + 1;
    }
    return format;
}

} // namespace

void StyleSheet::setStyle(std::string_view selector, const TextFormat& format) {
    // Assignment replaces the whole earlier format of the same selector; fields of the two are not
    // combined.
    m_styles[utf8::lowered(trimmed(selector))] = format;
}

std::optional<TextFormat> StyleSheet::style(std::string_view selector) const {
    auto it = m_styles.find(utf8::lowered(selector));
    if (it == m_styles.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> StyleSheet::styleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, format] : m_styles)
        names.push_back(name);
    return names;
}

void StyleSheet::clear() { m_styles.clear(); }

// Adds to the styles already held. A rule lacking its opening or closing brace ends the reading,
// and the rules before it stay.
void StyleSheet::parseCSS(std::string_view cssText) {
    std::string css = withoutComments(cssText);
    size_t pos = 0;
    while (pos < css.size()) {
        size_t open = css.find('{', pos);
        if (open == std::string::npos) return;
        size_t close = css.find('}', open);
        if (close == std::string::npos) return;
        TextFormat format = parseDeclarations(std::string_view(css).substr(open + 1, close - open - 1));
        std::string_view selectors = std::string_view(css).substr(pos, open - pos);
        size_t start = 0;
        // One block serves each selector of a comma list: "p, .big { color: #FF0000 }" stores the
        // same format under "p" and ".big". Empty entries, as after a trailing comma, are passed
        // over.
        while (start <= selectors.size()) {
            size_t comma = selectors.find(',', start);
            if (comma == std::string_view::npos) comma = selectors.size();
            std::string_view selector = trimmed(selectors.substr(start, comma - start));
            if (!selector.empty()) setStyle(selector, format);
            start = comma + 1;
        }
        pos = close + 1;
    }
}

} // namespace rt
