#pragma once

#include <string>
#include <string_view>

namespace game {

struct AdSettings;

// The ad unit identifiers in use on this device, one per ad kind.
struct AdUnitIds {
    std::string interstitial;
    std::string banner;
    std::string reward;

    // The iOS identifiers when the device's manufacturer text contains "iOS", the Android ones otherwise; in test
    // mode the network's test units of that platform instead.
    static AdUnitIds choose(const AdSettings& settings, std::string_view manufacturer);
    // The network's test units of a platform.
    static AdUnitIds testUnits(bool ios);
};

} // namespace game
