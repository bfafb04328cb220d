#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Percent-encoding of the values the game puts into addresses and form bodies (RFC 3986): every byte but the
// unreserved letters, digits and "-._~" becomes %XX (upper-case hex), so a value can never add a parameter, a path
// or a fragment of its own.
class UrlEncoding {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The value with every reserved or non-ASCII byte percent-encoded.
    static std::string encodeValue(std::string_view value);
    // "name=value&name=value" in the given order, names and values encoded; also the body of a form POST.
    static std::string queryString(const Pairs& pairs);
};

} // namespace rt
