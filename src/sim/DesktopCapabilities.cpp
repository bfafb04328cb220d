/*
 * Works out the screen's diagonal in init and keeps it, so screenInches() answers 0 until init has
 * run.
 */
#include "sim/DesktopCapabilities.h"

#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"

#include <cmath>

namespace sim {

std::shared_ptr<DesktopCapabilities> DesktopCapabilities::install() {
    auto capabilities = rt::make<DesktopCapabilities>();
    rt::DeviceCapabilities::setCurrent(capabilities);
    return capabilities;
}

void DesktopCapabilities::init(rt::Stage&) {
    const rt::DeviceInfo& device = rt::Runtime::current()->singleton<rt::DeviceInfo>();
    // Pixel diagonal over density: 3000 by 4000 at 500 dpi gives 5000 / 500 = 10 inches. A density
    // of 0 or less gives 0, not a division by zero.
    m_inches = device.dpi > 0 ? std::hypot(device.screenWidth, device.screenHeight) / device.dpi : 0;
}

} // namespace sim
