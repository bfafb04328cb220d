#pragma once

#include "runtime/core/Object.h"

#include <memory>

namespace rt {

class Stage;

// The device-capabilities utility of the platform: the physical size of the screen, which tells a phone from a
// tablet. One per run, installed by the back end with setCurrent; a run without one knows no screen size.
class DeviceCapabilities : public Object {
public:
    // Screens of at least this diagonal count as tablets.
    static constexpr double TABLET_MIN_INCHES = 7.0;

    // Puts the run's utility in place (none: the size is unknown).
    static void setCurrent(std::shared_ptr<DeviceCapabilities> capabilities);
    // The run's utility, or null.
    static DeviceCapabilities* current();

    // Measures the screen that shows the stage; the answers below are valid from then on.
    virtual void init(Stage& stage) = 0;
    // The screen's diagonal in inches (0 before init).
    virtual double screenInches() const = 0;
    // Whether the screen is a tablet's (its diagonal is at least TABLET_MIN_INCHES).
    bool isTablet() const { return screenInches() >= TABLET_MIN_INCHES; }

    std::string typeName() const override { return "DeviceCapabilities"; }
};

} // namespace rt
