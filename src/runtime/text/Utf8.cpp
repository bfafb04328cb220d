/*
 * Converts between UTF-8 bytes and code points on top of GLib. The whole-text mappings and the
 * script test work on text repaired by sanitize(), because GLib's plain iterators do not check
 * what they step over. Offset building, truncation and ASCII lowering work on the raw bytes and
 * validate nothing.
 */
#include "runtime/text/Utf8.h"

#include <glib.h>

namespace rt::utf8 {

std::string sanitize(std::string_view text) {
    // With an explicit length GLib also rejects an embedded NUL, so it is replaced too and cannot
    // end the loop in decode() early.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

std::vector<int> codePointOffsets(std::string_view text) {
    std::vector<int> offsets;
    offsets.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) never start a code point.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(static_cast<int>(i));
    }
    // The closing entry lets code point i span offsets[i] to offsets[i + 1] even for the last one:
    // "aé" gives 0, 1, 3.
    offsets.push_back(static_cast<int>(text.size()));
    return offsets;
}

std::pair<char32_t, size_t> decodeAt(std::string_view text, size_t offset) {
    // The offset must not exceed the text's size, or the remaining length below wraps.
    const gchar* start = text.data() + offset;
    gunichar c = g_utf8_get_char_validated(start, static_cast<gssize>(text.size() - offset));
    // Negative as a signed value: an invalid or cut sequence. NUL is a valid one-byte code point here.
    if (static_cast<gint32>(c) < 0) return {0xFFFD, 1};
    return {static_cast<char32_t>(c), static_cast<size_t>(g_utf8_next_char(start) - start)};
}

std::string encode(char32_t codePoint) {
    char buffer[6];
    // GLib writes no terminator, so the returned count sets the string's length.
    int n = g_unichar_to_utf8(static_cast<gunichar>(codePoint), buffer);
    return std::string(buffer, static_cast<size_t>(n));
}

std::string_view truncate(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // text[end] is the first byte dropped; while it continues a sequence, the cut moves back. "aé"
    // cut to 2 bytes gives "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::u32string decode(std::string_view text) {
    std::string valid = sanitize(text);
    std::u32string out;
    for (const gchar* p = valid.c_str(); *p; p = g_utf8_next_char(p))
        out += static_cast<char32_t>(g_utf8_get_char(p));
    return out;
}

namespace {
std::string mapped(std::string_view text, gchar* (*map)(const gchar*, gssize)) {
    std::string valid = sanitize(text);
    // The result is a new GLib allocation, possibly of another length, so it is copied and then
    // freed.
    gchar* out = map(valid.c_str(), static_cast<gssize>(valid.size()));
    std::string result(out);
    g_free(out);
    return result;
}
} // namespace

std::string upper(std::string_view text) { return mapped(text, g_utf8_strup); }

std::string lower(std::string_view text) { return mapped(text, g_utf8_strdown); }

char32_t upper(char32_t codePoint) {
    return static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(codePoint)));
}

bool writtenRightToLeft(std::string_view text) {
    for (char32_t c : decode(text)) {
        // Digits, spaces and punctuation decide nothing; text without letters gives false.
        if (!g_unichar_isalpha(static_cast<gunichar>(c))) continue;
        switch (g_unichar_get_script(static_cast<gunichar>(c))) {
        case G_UNICODE_SCRIPT_ARABIC:
        case G_UNICODE_SCRIPT_HEBREW:
        case G_UNICODE_SCRIPT_SYRIAC:
        case G_UNICODE_SCRIPT_THAANA:
        case G_UNICODE_SCRIPT_NKO:
            return true;
        default:
            return false;
        }
    }
    return false;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace rt::utf8
