#pragma once

#include "runtime/core/Value.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Values as JSON, for stored data and JSON bridges. none is null; bools, numbers, texts, lists and maps map one to
// one, except that NaN and the infinities become null (JSON has no form for them). Object references cannot be
// written: in a map the entry is left out, in a list it becomes null so that the other items keep their positions;
// each is reported by a trace line. Nesting is bounded both ways, so a hostile file cannot exhaust memory or stack.
class ValueJson {
public:
    // Lists and maps nested deeper than this are not written (null instead, with a trace line) nor read.
    static constexpr int kMaxDepth = 64;

    // The JSON form of a value; `where` names the value in trace lines (a store name, say).
    static nlohmann::json toJson(const Value& value, std::string_view where);
    // The value of a JSON document; none when it nests deeper than kMaxDepth.
    static std::optional<Value> fromJson(const nlohmann::json& json);

    // Compact JSON text of a value; invalid UTF-8 in texts is replaced by U+FFFD.
    static std::string write(const Value& value, std::string_view where);
    // The value of a JSON text; none when the text does not parse or nests too deep.
    static std::optional<Value> read(std::string_view text);

private:
    static nlohmann::json toJsonAt(const Value& value, const std::string& path, int depth);
    static std::optional<Value> fromJsonAt(const nlohmann::json& json, int depth);
};

} // namespace rt
