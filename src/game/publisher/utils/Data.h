#pragma once

#include "runtime/core/Value.h"

#include <optional>
#include <string>

namespace game {

// The service client's own small values, kept in the local store "QuilLora_data" ("UDID": the device id last used).
class Data {
public:
    static constexpr const char* STORE_NAME = "QuilLora_data";

    // Sets the property and writes the store (a failed write is passed over: the value stays for this run).
    static void save(const std::string& key, const rt::Value& value);
    // The property's value; none when it was never saved (a saved null gives a none Value).
    static std::optional<rt::Value> load(const std::string& key);
};

} // namespace game
