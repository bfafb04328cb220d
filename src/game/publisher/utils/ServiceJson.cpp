/*
 * Turns the service's text into a JSON object and reads its members whatever their kind. member()
 * gives null for what is absent, and whole(), text() and flag() turn that null into 0, "" or
 * false, so calls can be nested without checks between them.
 */
#include "publisher/utils/ServiceJson.h"

#include "runtime/core/Value.h"
#include "runtime/io/ValueJson.h"

namespace game {

std::optional<nlohmann::json> ServiceJson::parseObject(std::string_view text) {
    // The runtime's reader bounds the nesting while it parses; its map comes back as the same JSON object.
    std::optional<rt::Value> value = rt::ValueJson::read(text);
    if (!value || !value->isMap()) return std::nullopt;
    return rt::ValueJson::toJson(*value, "service answer");
}

const nlohmann::json& ServiceJson::member(const nlohmann::json& object, const char* name) {
    // Static because a reference to it is returned. The reference to a found member points into
    // object and is valid only while object lives unchanged.
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

bool ServiceJson::has(const nlohmann::json& object, const char* name) { return !member(object, name).is_null(); }

int ServiceJson::whole(const nlohmann::json& value) {
    // For example, 12.9 gives 12, and 4294967297 gives 1 after wrapping.
    if (value.is_number()) return rt::Value::numberToInt32(value.get<double>());
    if (value.is_string()) return rt::Value::numberToInt32(rt::Value::textToNumber(value.get<std::string>()));
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

bool ServiceJson::flag(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    // The text's content is not looked at, so "0" and "false" both read as true.
    if (value.is_string()) return !value.get<std::string>().empty();
    return !value.is_null();
}

std::string ServiceJson::text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return rt::Value::numberToText(value.get<double>());
    return "";
}

} // namespace game
