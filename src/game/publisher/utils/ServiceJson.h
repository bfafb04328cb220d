#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Reading the publisher service's JSON answers defensively: a text that does not parse, nests too deep or is not
// an object is no answer, and members of an unexpected kind read as zero or empty instead of failing.
class ServiceJson {
public:
    // The answer as a JSON object; none for anything else.
    static std::optional<nlohmann::json> parseObject(std::string_view text);
    // The member of an object, or null when the object lacks it (or is no object).
    static const nlohmann::json& member(const nlohmann::json& object, const char* name);
    // A whole number: a number or numeric text with its fraction dropped toward zero, wrapped to 32 bits; 0 for
    // anything else.
    static int whole(const nlohmann::json& value);
    // A text: a string as it is, a number in its shortest form, "" for anything else.
    static std::string text(const nlohmann::json& value);
    // A flag as the service may send it: true, a number other than 0, or a non-empty text.
    static bool flag(const nlohmann::json& value);
    // Whether the member exists and is not null.
    static bool has(const nlohmann::json& object, const char* name);
};

} // namespace game
