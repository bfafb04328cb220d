#pragma once

#include "runtime/native/DeviceCapabilities.h"

#include <memory>

namespace sim {

// The desktop's device-capabilities utility: the screen's diagonal from the display's size in pixels and its
// density, as the back end reported them in rt::DeviceInfo.
class DesktopCapabilities : public rt::DeviceCapabilities {
public:
    // Makes the utility and puts it in place as the current run's.
    static std::shared_ptr<DesktopCapabilities> install();

    // Measures the display the window is on (the stage's screen), from the run's DeviceInfo.
    void init(rt::Stage& stage) override;
    double screenInches() const override { return m_inches; }

    std::string typeName() const override { return "DesktopCapabilities"; }

private:
    double m_inches = 0;
};

} // namespace sim
