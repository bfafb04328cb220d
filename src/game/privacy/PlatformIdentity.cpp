#include "privacy/PlatformIdentity.h"

#include "runtime/core/Runtime.h"
#include "runtime/native/DeviceInfo.h"

namespace game {

std::string PlatformIdentity::deviceVersionText() {
    rt::Runtime* runtime = rt::Runtime::current();
    return runtime ? runtime->singleton<rt::DeviceInfo>().versionText : rt::DeviceInfo().versionText;
}

} // namespace game
