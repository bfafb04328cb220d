/*
 * Parses an answer into a map and lets callers chain lookups without checks. A miss in member
 * gives a none value, which items, whole and text accept and turn into an empty result. The
 * references returned point into the value passed in or to a lasting static, so that value must
 * outlive them.
 */
#include "publisher/utils/ServiceJson.h"

#include "runtime/io/ValueJson.h"

namespace game {

std::optional<rt::Value> ServiceJson::parseObject(std::string_view text) {
    // The runtime's reader bounds the nesting while it parses.
    std::optional<rt::Value> value = rt::ValueJson::read(text);
    if (!value || !value->isMap()) return std::nullopt;
    return value;
}

const rt::Value& ServiceJson::member(const rt::Value& object, const char* name) {
    static const rt::Value kNone;
    if (!object.isMap()) return kNone;
    auto it = object.asMap().find(name);
    return it == object.asMap().end() ? kNone : it->second;
}

const rt::Value::List& ServiceJson::items(const rt::Value& list) {
    static const rt::Value::List kNoItems;
    return list.isList() ? list.asList() : kNoItems;
}

bool ServiceJson::has(const rt::Value& object, const char* name) { return !member(object, name).isNone(); }

int ServiceJson::whole(const rt::Value& value) {
    // Lists stop here because toInt32 has its own rule for them: [5] gives 0.
    if (value.isNumber() || value.isText() || value.isBool()) return value.toInt32();
    return 0;
}

bool ServiceJson::flag(const rt::Value& value) { return value.toBool(); }

std::string ServiceJson::text(const rt::Value& value) {
    if (value.isText()) return value.asText();
    if (value.isNumber()) return rt::Value::numberToText(value.asNumber());
    return "";
}

} // namespace game
