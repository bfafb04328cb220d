#include "runtime/text/TextCase.h"

#include "runtime/text/Utf8.h"

#include <cctype>

namespace rt {

namespace {

constexpr char32_t kDottedCapitalI = 0x130; // İ
constexpr char32_t kDotlessSmallI = 0x131;  // ı

// The text with some code points replaced. The whole-text mappings follow Unicode's default rules (the process never
// runs in a Turkish locale), so the letters whose mapping differs are replaced before they see them.
template <class Replace> std::string replaced(std::string_view text, Replace replace) {
    std::string out;
    for (char32_t c : utf8::decode(text))
        out += utf8::encode(replace(c));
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
    if (!dotsTheI(language)) return utf8::upper(text);
    std::string dotted = replaced(text, [](char32_t c) { return c == U'i' ? kDottedCapitalI : c; });
    return utf8::upper(dotted);
}

std::string TextCase::lower(std::string_view text, std::string_view language) {
    if (!dotsTheI(language)) return utf8::lower(text);
    std::string dotless = replaced(text, [](char32_t c) {
        return c == U'I' ? kDotlessSmallI : c == kDottedCapitalI ? U'i' : c;
    });
    return utf8::lower(dotless);
}

char32_t TextCase::upper(char32_t codePoint, std::string_view language) {
    if (codePoint == U'i' && dotsTheI(language)) return kDottedCapitalI;
    return utf8::upper(codePoint);
}

} // namespace rt
