/*
 * Checks an address one character at a time and hands back its scheme; the web test builds on that
 * and looks at just one character more.
 */
#include "runtime/io/UrlScheme.h"

#include <cctype>

namespace rt {

namespace {
constexpr size_t kMaxUrlBytes = 8192;

bool schemeChar(unsigned char c, bool first) {
    if (std::isalpha(c)) return true;
    return !first && (std::isdigit(c) || c == '+' || c == '-' || c == '.');
}
} // namespace

std::optional<std::string> UrlScheme::of(std::string_view url) {
    if (url.size() > kMaxUrlBytes) return std::nullopt;
    // The loop variable must be unsigned: as a signed char, bytes from 0x80 up would be negative
    // and fail the 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return std::nullopt;
    size_t colon = url.find("://");
    // The last test guarantees a character after "://", which isWeb relies on when it indexes
    // there.
    if (colon == std::string_view::npos || colon == 0 || colon + 3 == url.size()) return std::nullopt;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!schemeChar(c, i == 0)) return std::nullopt;
        scheme += char(std::tolower(c));
    }
    return scheme;
}

bool UrlScheme::isWeb(std::string_view url) {
    auto scheme = of(url);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return false;
    // A host must follow the "//": "http:///path" has none.
    char first = url[scheme->size() + 3];
    return first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

} // namespace rt
