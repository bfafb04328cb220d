#pragma once

#include "runtime/events/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace game::extension {

// A package (an app) was removed from the device, as the publisher's native extension reports it.
class PackageManagerEvent : public rt::Event {
public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    explicit PackageManagerEvent(std::string type, bool bubbles = false, bool cancelable = false,
                                 std::optional<std::string> packageName = std::nullopt)
        : rt::Event(std::move(type), bubbles, cancelable), packageName(std::move(packageName)) {}
    // A copy with the same type, package name and propagation flags.
    std::unique_ptr<rt::Event> clone() const override {
        return std::make_unique<PackageManagerEvent>(type(), bubbles(), cancelable(), packageName);
    }

    // The removed package's name; none when the notice named none.
    std::optional<std::string> packageName;
};

} // namespace game::extension
