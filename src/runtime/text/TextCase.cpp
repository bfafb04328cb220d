#include "runtime/text/TextCase.h"

#include "runtime/text/Utf8.h"

#include <glib.h>

#include <cctype>

namespace rt {

namespace {

constexpr char32_t kDottedCapitalI = 0x130; // İ
constexpr char32_t kDotlessSmallI = 0x131;  // ı

// GLib's whole-text mappings follow Unicode's default rules unless the process runs in a Turkish locale, which this
// program never sets; the letters whose mapping differs are replaced before GLib sees them.
std::string mapped(std::string_view text, gchar* (*map)(const gchar*, gssize)) {
    std::string valid = utf8::sanitize(text);
    gchar* out = map(valid.c_str(), static_cast<gssize>(valid.size()));
    std::string result(out);
    g_free(out);
    return result;
}

// The text with some code points replaced.
template <class Replace> std::string replaced(std::string_view text, Replace replace) {
    std::string valid = utf8::sanitize(text);
    std::string out;
    for (const gchar* p = valid.c_str(); *p; p = g_utf8_next_char(p))
        out += utf8::encode(replace(static_cast<char32_t>(g_utf8_get_char(p))));
    return out;
}

} // namespace

bool TextCase::dotsTheI(std::string_view language) {
    if (language.size() < 2 || (language.size() > 2 && std::isalpha(static_cast<unsigned char>(language[2]))))
        return false;
    auto is = [&](char a, char b) {
        return std::tolower(static_cast<unsigned char>(language[0])) == a &&
               std::tolower(static_cast<unsigned char>(language[1])) == b;
    };
    return is('t', 'r') || is('a', 'z');
}

std::string TextCase::upper(std::string_view text, std::string_view language) {
    if (!dotsTheI(language)) return mapped(text, g_utf8_strup);
    std::string dotted = replaced(text, [](char32_t c) { return c == U'i' ? kDottedCapitalI : c; });
    return mapped(dotted, g_utf8_strup);
}

std::string TextCase::lower(std::string_view text, std::string_view language) {
    if (!dotsTheI(language)) return mapped(text, g_utf8_strdown);
    std::string dotless = replaced(text, [](char32_t c) {
        return c == U'I' ? kDotlessSmallI : c == kDottedCapitalI ? U'i' : c;
    });
    return mapped(dotless, g_utf8_strdown);
}

char32_t TextCase::upper(char32_t codePoint, std::string_view language) {
    if (codePoint == U'i' && dotsTheI(language)) return kDottedCapitalI;
    return static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(codePoint)));
}

} // namespace rt
