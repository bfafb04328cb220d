#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::utf8 {

// Text is UTF-8 throughout, but indices the game counts are code points; these helpers map between the two.

// The text with every invalid byte sequence replaced by U+FFFD, so that Pango and GLib accept it.
std::string sanitize(std::string_view text);
// Byte offset of every code point of valid UTF-8 text, followed by the text's byte length.
std::vector<int> codePointOffsets(std::string_view text);
// The code point that starts at byte `offset` of the text, and its length in bytes; a byte that starts no valid
// sequence there gives U+FFFD and length 1.
std::pair<char32_t, size_t> decodeAt(std::string_view text, size_t offset);
// The UTF-8 encoding of one code point.
std::string encode(char32_t codePoint);
// The text with the ASCII letters lower-cased and every other byte kept, so that characters of more than one byte
// pass unchanged (tag, style, font and scheme names compare so).
std::string lowered(std::string_view text);
// The longest prefix of `text` not longer than `maxBytes` that does not cut a code point in two.
std::string_view truncate(std::string_view text, size_t maxBytes);
// The code points of the text (invalid sequences read as U+FFFD).
std::u32string decode(std::string_view text);

// Case mappings as Unicode gives them (Cyrillic, Greek, Turkish dotted letters, "ß" to "SS"); invalid sequences
// become U+FFFD first.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// The upper-case form of one code point (itself when it has none of one code point).
char32_t upper(char32_t codePoint);
// True when the text's first letter is of a script written right to left (Arabic, Hebrew, Syriac, Thaana, N'Ko).
bool writtenRightToLeft(std::string_view text);

} // namespace rt::utf8
