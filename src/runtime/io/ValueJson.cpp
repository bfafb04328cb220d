/*
 * Converts values to JSON text and back by two recursive walks that count depth from 0 at the
 * outermost value. Writing is lenient: a part with no JSON form is dropped or becomes null, and
 * the rest is kept. Reading is strict: one item that cannot be converted makes the whole result
 * none. The parser callback applies the same depth bound as the walks, so the nesting that write()
 * produces is accepted by read().
 */
#include "runtime/io/ValueJson.h"

#include "runtime/core/Trace.h"

#include <cmath>

namespace rt {

namespace {
// Thrown by the parser callback to stop a document that nests too deep before it is built.
struct TooDeep {};

void traceObjectLeftOut(const std::string& path, const Value& value) {
    trace("Not storable: " + path + " refers to an object (" + value.asObject()->typeName() + "), left out");
}
// Whole numbers that a double holds exactly are written without a fraction ("3", not "3.0").
nlohmann::json numberJson(double number) {
    // A NaN or infinity therefore reads back as a none value, not as a number.
    if (!std::isfinite(number)) return nullptr;
    constexpr double kExact = 9007199254740992.0; // 2^53
    // 3.0 becomes the integer 3 and 2.5 stays a double. The size check must precede the cast,
    // which is undefined for a double outside the int64_t range. Negative zero loses its sign
    // here.
    if (number == std::trunc(number) && std::fabs(number) <= kExact) return int64_t(number);
    return number;
}
} // namespace

nlohmann::json ValueJson::toJson(const Value& value, std::string_view where) {
    return toJsonAt(value, std::string(where), 0);
}

nlohmann::json ValueJson::toJsonAt(const Value& value, const std::string& path, int depth) {
    switch (value.kind()) {
    case Value::Kind::None:
        return nullptr;
    case Value::Kind::Bool:
        return value.asBool();
    case Value::Kind::Number:
        return numberJson(value.asNumber());
    case Value::Kind::Text:
        return value.asText();
    case Value::Kind::Object:
        traceObjectLeftOut(path, value);
        return nullptr;
    case Value::Kind::List:
    case Value::Kind::Map:
        break;
    }
    // The outermost list or map has depth 0, so 64 levels are written and the 65th becomes null.
    // Plain values returned above are not bounded, so they may sit inside the 64th level.
    if (depth >= kMaxDepth) {
        trace("Not storable: " + path + " nests deeper than " + std::to_string(kMaxDepth) + " levels, left out");
        return nullptr;
    }
    if (value.isList()) {
        nlohmann::json list = nlohmann::json::array();
        const auto& items = value.asList();
        for (size_t i = 0; i < items.size(); ++i)
            list.push_back(toJsonAt(items[i], path + "[" + std::to_string(i) + "]", depth + 1));
        return list;
    }
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, item] : value.asMap()) {
        // Tested before the recursion, because toJsonAt would return null and the key would stay.
        // A map of a: object, b: 1 is written as {"b":1}, while a list of the same two items is
        // written as [null,1].
        if (item.isObject()) {
            traceObjectLeftOut(path + "." + key, item);
            continue;
        }
        map[key] = toJsonAt(item, path + "." + key, depth + 1);
    }
    return map;
}

std::optional<Value> ValueJson::fromJson(const nlohmann::json& json) { return fromJsonAt(json, 0); }

std::optional<Value> ValueJson::fromJsonAt(const nlohmann::json& json, int depth) {
    if (json.is_null()) return Value();
    if (json.is_boolean()) return Value(json.get<bool>());
    // Integers become doubles too, so one beyond 2^53 may be rounded.
    if (json.is_number()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    if (depth >= kMaxDepth) return std::nullopt;
    if (json.is_array()) {
        Value::List list;
        list.reserve(json.size());
        for (const auto& item : json) {
            auto value = fromJsonAt(item, depth + 1);
            if (!value) return std::nullopt;
            list.push_back(std::move(*value));
        }
        return Value(std::move(list));
    }
    if (json.is_object()) {
        Value::Map map;
        for (const auto& [key, item] : json.items()) {
            auto value = fromJsonAt(item, depth + 1);
            if (!value) return std::nullopt;
            map.emplace(key, std::move(*value));
        }
        return Value(std::move(map));
    }
    return std::nullopt; // binary values and the parser's "discarded" marker
}

std::string ValueJson::write(const Value& value, std::string_view where) {
    // The library's default handler throws on invalid UTF-8; replacing the bad bytes lets the rest
    // of the value be written.
    return toJson(value, where).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Value> ValueJson::read(std::string_view text) {
    // The callback sees each list and map as it opens and stops the parse past the depth bound, so a file of a
    // million "[" never becomes a million nested lists in memory.
    auto bounded = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The depth given here counts the lists and maps already open, so it is 0 for the
        // outermost one. Returning false would only discard this part and let the parse go on,
        // hence the throw.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        // With exceptions off a syntax error yields a discarded value, tested below. That setting
        // covers the parser's own errors only, so TooDeep still reaches the catch.
        nlohmann::json json = nlohmann::json::parse(text, bounded, /*allow_exceptions=*/false);
        if (json.is_discarded()) return std::nullopt;
        return fromJson(json);
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

} // namespace rt
