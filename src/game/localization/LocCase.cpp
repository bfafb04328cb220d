#include "localization/LocCase.h"

#include "runtime/text/TextCase.h"
#include "runtime/text/Utf8.h"

namespace game {

std::string LocCase::apply(const std::string& text, const std::string& mode, const std::string& language) {
    if (mode == CASE_UP) return rt::TextCase::upper(text, language);
    if (mode == CASE_LOW) return rt::TextCase::lower(text, language);
    if (mode == CASE_UP_FIRST_ALL) return upperAfterSpaces(text, false, language);
    if (mode == CASE_UP_FIRST) return upperAfterSpaces(text, true, language);
    return text;
}

std::string LocCase::upperAfterSpaces(const std::string& text, bool onlyFirst, const std::string& language) {
    // A space put in front makes the first word start after a space like every other word; it is not kept.
    std::string out;
    bool afterSpace = true;
    bool done = false;
    for (char32_t c : rt::utf8::decode(text)) {
        if (afterSpace && c != U' ' && !done) {
            c = rt::TextCase::upper(c, language);
            done = onlyFirst;
        }
        afterSpace = c == U' ';
        out += rt::utf8::encode(c);
    }
    return out;
}

} // namespace game
