#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Reads the scheme of an address, so that web requests and the URL opener accept only the schemes they allow.
class UrlScheme {
public:
    // The lower-cased scheme of an address of the form "scheme://rest" with a non-empty rest, no blanks or control
    // characters anywhere, and at most 8192 bytes; none for anything else.
    static std::optional<std::string> of(std::string_view url);
    // Whether the address is http:// or https:// with a host.
    static bool isWeb(std::string_view url);
};

} // namespace rt
