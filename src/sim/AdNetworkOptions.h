#pragma once

#include <string_view>

namespace sim {

// How the desktop stand-in of the ad network behaves; the runner sets it from `--ads fill|never|alternate|
// unsupported` and `--ad-delay-ms N`.
struct AdNetworkOptions {
    // Which loads bring an ad: every one, none (each fails with "no fill"), or every other one per ad kind,
    // starting with a fill.
    enum class Fill { Always, Never, Alternate };

    Fill fill = Fill::Always;
    // False: the device has no ad extension (isSupported answers false).
    bool supported = true;
    // How long a load takes before its answer arrives.
    double loadDelayMs = 300;
    // A test interstitial closes by itself after this long, so unattended runs go on.
    double autoCloseMs = 5000;
    // The rewarded test video's length, in whole seconds of countdown.
    int rewardSeconds = 5;
    // The banner's height in device pixels; 0 for the smart banner's height on this screen.
    int bannerHeightPx = 0;

    // Applies a `--ads` mode word; false (nothing changed) for an unknown word.
    bool setMode(std::string_view mode);
};

} // namespace sim
