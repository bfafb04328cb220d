#pragma once

#include "ads/IAdConsent.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// What the ad manager is built with: the ad unit identifiers of both platforms (settings of the build), the test
// mode, preloading, and the consent gate whose results shape every request.
struct AdSettings {
    std::string bannerIdAndroid;
    std::string interstitialIdAndroid;
    std::string bannerIdIOS;
    std::string interstitialIdIOS;
    // Use the network's test units instead of the identifiers above.
    bool testMode = false;
    // Load the next interstitial ahead of time.
    bool preloadInterstitial = true;
    // Passed to the network's initialisation on iOS.
    std::string iosAppId;
    std::string rewardIdAndroid;
    std::string rewardIdIOS;
    // Devices that receive test ads (32 upper-case hexadecimal characters each).
    std::vector<std::string> testDevices = {"5A1C0E9B3D7F4A26B8E0C1D2F3A4B5C6", "9F8E7D6C5B4A39281706F5E4D3C2B1A0"};
    // The boot-up consent gate (required).
    std::shared_ptr<IAdConsent> consent;
};

} // namespace game
