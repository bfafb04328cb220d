#pragma once

#include "runtime/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Reading the publisher service's JSON answers defensively: a text that does not parse, nests too deep or is not
// an object is no answer, and members of an unexpected kind read as zero or empty instead of failing. The answer
// is a runtime value (the runtime's io parses it); these are the service's reading rules, kept here in one place
// because two of them differ from the value's own conversions: the text of null, of a flag, a list or a map is ""
// (not "null", "true"…), and a list is no whole number. The addresses and reports sent back are built from these
// texts, so the service keeps receiving what it always did.
class ServiceJson {
public:
    // The answer as a map; none for anything else.
    static std::optional<rt::Value> parseObject(std::string_view text);
    // The member of a map, or none when the map lacks it (or is no map).
    static const rt::Value& member(const rt::Value& object, const char* name);
    // The items of a list; none for anything else.
    static const rt::Value::List& items(const rt::Value& list);
    // A whole number: a number or numeric text with its fraction dropped toward zero, wrapped to 32 bits; true is
    // 1; 0 for anything else.
    static int whole(const rt::Value& value);
    // A text: a string as it is, a number in its shortest form, "" for anything else.
    static std::string text(const rt::Value& value);
    // A flag as the service may send it: true, a number other than 0, a non-empty text, a list or a map.
    static bool flag(const rt::Value& value);
    // Whether the member exists and is not null.
    static bool has(const rt::Value& object, const char* name);
};

} // namespace game
