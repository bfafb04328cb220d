/*
 * Keeps the screen utility in a singleton of the current run loop; without a loop, installing does
 * nothing and asking gives null.
 */
#include "runtime/native/DeviceCapabilities.h"

#include "runtime/core/RunLoop.h"

namespace rt {

namespace {
struct CurrentDeviceCapabilities {
    std::shared_ptr<DeviceCapabilities> capabilities;
};
} // namespace

void DeviceCapabilities::setCurrent(std::shared_ptr<DeviceCapabilities> capabilities) {
    if (RunLoop* runtime = RunLoop::current())
        runtime->singleton<CurrentDeviceCapabilities>().capabilities = std::move(capabilities);
}

// The slot keeps ownership, so the pointer should not be held across setCurrent.
DeviceCapabilities* DeviceCapabilities::current() {
    RunLoop* runtime = RunLoop::current();
    if (!runtime) return nullptr;
    auto* slot = runtime->findSingleton<CurrentDeviceCapabilities>();
    return slot ? slot->capabilities.get() : nullptr;
}

} // namespace rt
