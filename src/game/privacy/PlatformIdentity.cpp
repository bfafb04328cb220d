/*
 * Reads the version text from the current runtime's DeviceInfo, or from a default-made one when
 * there is no runtime.
 */
#include "privacy/PlatformIdentity.h"

#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"

namespace game {

std::string PlatformIdentity::deviceVersionText() {
    rt::Runtime* runtime = rt::Runtime::current();
    return runtime ? runtime->singleton<rt::DeviceInfo>().versionText : rt::DeviceInfo().versionText;
}

} // namespace game
