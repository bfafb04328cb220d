#pragma once

#include "runtime/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Horizontal alignment of a paragraph within the text field's box.
enum class TextAlign { Left, Center, Right, Justify };

// The character and paragraph format of a range of text. Every field is optional: an unset field means "not
// specified", so a format applied to text changes only the fields it sets, and the common format of a range
// leaves unset the fields that differ within it.
struct TextFormat {
    std::optional<std::string> font; // family name; "_sans", "_serif" and "_typewriter" name the device's families
    std::optional<double> size;      // in stage units (pixels)
    std::optional<uint32_t> color;   // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;      // paragraph alignment (the first character of a paragraph decides)
    std::optional<double> leading;       // extra space between lines, in pixels
    std::optional<double> letterSpacing; // extra space after each character, in pixels
    std::optional<std::string> url;      // link address; "event:..." links send a link event

    // Copies onto this format every field that `over` sets.
    void merge(const TextFormat& over);
    TextFormat mergedWith(const TextFormat& over) const;
    // Unsets every field whose value differs from the same field of `other` (what a range has in common).
    void intersect(const TextFormat& other);
    // The format of text nobody formatted: every field set except url.
    static TextFormat defaults();

    // Reflective form: a map of the set fields (font, size, color, bold, italic, underline, align, leading,
    // letterSpacing, url), and back from such a map (unknown keys ignored, "align" by name).
    Value toValue() const;
    static TextFormat fromValue(const Value& value);

    bool operator==(const TextFormat&) const = default;
};

// "left", "center", "right", "justify" (any letter case); none for other names.
std::optional<TextAlign> textAlignFromName(std::string_view name);
const char* textAlignName(TextAlign align);
// Colour text as markup writes it: "#RRGGBB", "#RGB" or "0xRRGGBB"; none when malformed.
std::optional<uint32_t> parseColor(std::string_view text);

} // namespace rt
