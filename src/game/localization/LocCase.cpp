#include "localization/LocCase.h"

#include "runtime/text/Utf8.h"

namespace game {

std::string LocCase::apply(const std::string& text, const std::string& mode) {
    if (mode == CASE_UP) return rt::utf8::upper(text);
    if (mode == CASE_LOW) return rt::utf8::lower(text);
    if (mode == CASE_UP_FIRST_ALL) return upperAfterSpaces(text, false);
    if (mode == CASE_UP_FIRST) return upperAfterSpaces(text, true);
    return text;
}

std::string LocCase::upperAfterSpaces(const std::string& text, bool onlyFirst) {
    // A space put in front makes the first word start after a space like every other word; it is not kept.
    std::string out;
    bool afterSpace = true;
    bool done = false;
    for (char32_t c : rt::utf8::decode(text)) {
        if (afterSpace && c != U' ' && !done) {
            c = rt::utf8::upper(c);
            done = onlyFirst;
        }
        afterSpace = c == U' ';
        out += rt::utf8::encode(c);
    }
    return out;
}

} // namespace game
