/*
 * Percent-encodes text byte by byte and joins encoded pairs into a query string.
 */
#include "runtime/io/UrlEncoding.h"

namespace rt {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

std::string UrlEncoding::encodeValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so that a byte above 0x7F gives a valid index into kHex after the shift.
    for (unsigned char c : value) {
        if (unreserved(c)) {
            out += char(c);
        } else {
            // A space, 0x20, becomes %20 rather than +.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string UrlEncoding::queryString(const Pairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Even an empty pair leaves an = behind, so later pairs still get their &.
        if (!out.empty()) out += '&';
        out += encodeValue(name);
        out += '=';
        out += encodeValue(value);
    }
    return out;
}

} // namespace rt
