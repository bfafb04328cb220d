#include "localization/LocCase.h"

#include "runtime/text/Utf8.h"

#include <glib.h>

namespace game {

namespace {

// GLib's case mappings follow Unicode (Cyrillic, Greek, Turkish dotted letters, "ß" to "SS").
std::string mapped(const std::string& text, gchar* (*map)(const gchar*, gssize)) {
    std::string valid = rt::utf8::sanitize(text);
    gchar* out = map(valid.c_str(), static_cast<gssize>(valid.size()));
    std::string result(out);
    g_free(out);
    return result;
}

} // namespace

std::string LocCase::apply(const std::string& text, const std::string& mode) {
    if (mode == CASE_UP) return mapped(text, g_utf8_strup);
    if (mode == CASE_LOW) return mapped(text, g_utf8_strdown);
    if (mode == CASE_UP_FIRST_ALL) return upperAfterSpaces(text, false);
    if (mode == CASE_UP_FIRST) return upperAfterSpaces(text, true);
    return text;
}

std::string LocCase::upperAfterSpaces(const std::string& text, bool onlyFirst) {
    // A space put in front makes the first word start after a space like every other word; it is not kept.
    std::string valid = rt::utf8::sanitize(text);
    std::string out;
    bool afterSpace = true;
    bool done = false;
    for (const gchar* p = valid.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (afterSpace && c != ' ' && !done) {
            c = g_unichar_toupper(c);
            done = onlyFirst;
        }
        afterSpace = c == ' ';
        out += rt::utf8::encode(static_cast<char32_t>(c));
    }
    return out;
}

} // namespace game
