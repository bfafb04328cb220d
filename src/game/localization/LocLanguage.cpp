#include "localization/LocLanguage.h"

#include "runtime/text/Utf8.h"

#include <glib.h>

namespace game {

bool LocLanguage::rightToLeft() const {
    std::string valid = rt::utf8::sanitize(long_);
    for (const gchar* p = valid.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (!g_unichar_isalpha(c)) continue;
        switch (g_unichar_get_script(c)) {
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

std::string LocLanguage::textOfFile(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1] &&
        bytes[2] == kByteOrderMark[2])
        start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

} // namespace game
