/*
 * Implements a text format whose fields are all optional, an unset field meaning "not specified
 * here". Merging lays one format over another, and intersecting keeps what two formats agree on.
 * Formats also convert to and from script-style map values, where an unset field is simply absent.
 * The parsers for alignment names and colors below serve these conversions as well as markup and
 * style sheets, and report bad input as an empty result.
 */
#include "runtime/text/TextFormat.h"

#include <cctype>
#include <charconv>

namespace rt {

namespace {

// A set field wins even when it holds false or 0, so bold = false turns bold off while an unset
// bold leaves it.
template <class T> void mergeField(std::optional<T>& into, const std::optional<T>& over) {
    if (over) into = over;
}

// Two unset fields count as equal. Once reset, a field stays unset through further calls, so the
// result over many formats does not depend on their order.
template <class T> void intersectField(std::optional<T>& into, const std::optional<T>& other) {
    if (into != other) into.reset();
}

// The casts matter because tolower is undefined for negative values other than EOF, which plain
// char can hold.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::optional<uint32_t> parseHex(std::string_view digits) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The digits must be used up entirely, so "12g" fails, as do empty input and a value too large
    // for 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

} // namespace

// Works field by field; a field added to the format needs a line here and in intersect(),
// toValue() and fromValue().
void TextFormat::merge(const TextFormat& over) {
    mergeField(font, over.font);
    mergeField(size, over.size);
    mergeField(color, over.color);
    mergeField(bold, over.bold);
    mergeField(italic, over.italic);
    mergeField(underline, over.underline);
    mergeField(align, over.align);
    mergeField(leading, over.leading);
    mergeField(letterSpacing, over.letterSpacing);
    mergeField(url, over.url);
}

TextFormat TextFormat::mergedWith(const TextFormat& over) const {
    TextFormat result = *this;
    result.merge(over);
    return result;
}

void TextFormat::intersect(const TextFormat& other) {
    intersectField(font, other.font);
    intersectField(size, other.size);
    intersectField(color, other.color);
    intersectField(bold, other.bold);
    intersectField(italic, other.italic);
    intersectField(underline, other.underline);
    intersectField(align, other.align);
    intersectField(leading, other.leading);
    intersectField(letterSpacing, other.letterSpacing);
    intersectField(url, other.url);
}

// Sets each field except the address, so text in the default format is not a link.
TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "_sans";
    f.size = 12;
    f.color = 0x000000;
    f.bold = f.italic = f.underline = false;
    f.align = TextAlign::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    return f;
}

Value TextFormat::toValue() const {
    Value::Map map;
    if (font) map["font"] = *font;
    if (size) map["size"] = *size;
    // Colors are plain numbers in the map: 0x112233 is stored as 1122867, which a double holds
    // exactly.
    if (color) map["color"] = Value(static_cast<double>(*color));
    if (bold) map["bold"] = *bold;
    if (italic) map["italic"] = *italic;
    if (underline) map["underline"] = *underline;
    if (align) map["align"] = textAlignName(*align);
    if (leading) map["leading"] = *leading;
    if (letterSpacing) map["letterSpacing"] = *letterSpacing;
    if (url) map["url"] = *url;
    return Value(std::move(map));
}

TextFormat TextFormat::fromValue(const Value& value) {
    TextFormat f;
    // A value that is not a map gives a format with nothing set.
    if (!value.isMap()) return f;
    // Treats a missing key and a none value alike, so both leave the field unset. The pointer
    // leads into the map of `value`.
    auto field = [&](const char* key) -> const Value* {
        auto it = value.asMap().find(key);
        return it == value.asMap().end() || it->second.isNone() ? nullptr : &it->second;
    };
    if (auto* v = field("font")) f.font = v->toText();
    if (auto* v = field("size")) f.size = v->toNumber();
    // Text goes through parseColor() and may leave the field unset; a number is cut to its low 24
    // bits, so 0xFF112233 becomes 0x112233.
    if (auto* v = field("color")) f.color = v->isText() ? parseColor(v->asText()) : v->toUint32() & 0xFFFFFF;
    if (auto* v = field("bold")) f.bold = v->toBool();
    if (auto* v = field("italic")) f.italic = v->toBool();
    if (auto* v = field("underline")) f.underline = v->toBool();
    if (auto* v = field("align")) f.align = textAlignFromName(v->toText());
    if (auto* v = field("leading")) f.leading = v->toNumber();
    if (auto* v = field("letterSpacing")) f.letterSpacing = v->toNumber();
    if (auto* v = field("url")) f.url = v->toText();
    return f;
}

// Letter case is ignored but surrounding white space is not, so callers pass a trimmed name.
std::optional<TextAlign> textAlignFromName(std::string_view name) {
    if (equalsIgnoringCase(name, "left")) return TextAlign::Left;
    if (equalsIgnoringCase(name, "center")) return TextAlign::Center;
    if (equalsIgnoringCase(name, "right")) return TextAlign::Right;
    if (equalsIgnoringCase(name, "justify")) return TextAlign::Justify;
    return std::nullopt;
}

const char* textAlignName(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return "left";
    case TextAlign::Center:
        return "center";
    case TextAlign::Right:
        return "right";
    case TextAlign::Justify:
        return "justify";
    }
    // Reached just for a value outside the enumerators.
    return "left";
}

// Accepts "#" or "0x" followed by three or six hex digits, with white space around them. Color
// names such as "red" give nothing.
std::optional<uint32_t> parseColor(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string_view digits;
    if (text.starts_with('#'))
        digits = text.substr(1);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        digits = text.substr(2);
    else
        return std::nullopt;
    if (digits.size() == 3) {
        auto short_form = parseHex(digits);
        if (!short_form) return std::nullopt;
        // Each digit is doubled by multiplying with 0x11: "#0af" splits into 0x0, 0xA and 0xF,
        // which become 0x00, 0xAA and 0xFF, together 0x00AAFF.
        uint32_t r = (*short_form >> 8) & 0xF, g = (*short_form >> 4) & 0xF, b = *short_form & 0xF;
        return (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
    }
    // With exactly six digits the result cannot exceed 0xFFFFFF.
    if (digits.size() != 6) return std::nullopt;
    return parseHex(digits);
}

} // namespace rt
