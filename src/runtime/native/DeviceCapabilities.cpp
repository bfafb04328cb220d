/*
 * Keeps the device's capabilities object in a slot of the current runtime, so each run has its
 * own.
 */
#include "runtime/native/DeviceCapabilities.h"

#include "runtime/core/Runtime.h"

namespace rt {

namespace {
struct CurrentDeviceCapabilities {
    std::shared_ptr<DeviceCapabilities> capabilities;
};
} // namespace

// Without a current runtime this does nothing.
void DeviceCapabilities::setCurrent(std::shared_ptr<DeviceCapabilities> capabilities) {
    if (Runtime* runtime = Runtime::current())
        runtime->singleton<CurrentDeviceCapabilities>().capabilities = std::move(capabilities);
}

// Null without a runtime, before anything was installed, or after null was. The slot keeps
// ownership.
DeviceCapabilities* DeviceCapabilities::current() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentDeviceCapabilities>();
    return slot ? slot->capabilities.get() : nullptr;
}

} // namespace rt
