#pragma once

#include <optional>
#include <string_view>

namespace sim {

// How the desktop stand-in of the ad network behaves; the runner sets it from `--ads fill|never|alternate|
// unsupported` (parseMode, setMode) and `--ad-delay-ms N` (parseLoadDelayMs).
struct AdNetworkOptions {
    // Which loads bring an ad: every one, none (each fails with "no fill"), or every other one per ad kind,
    // starting with a fill.
    enum class Fill { Always, Never, Alternate };
    // What a `--ads` word asks for: one of the fills on a device with the ad extension, or a device without it.
    enum class Mode { Fill, Never, Alternate, Unsupported };

    // The words `--ads` takes, as the runner's help shows them.
    static constexpr const char* MODE_WORDS = "fill|never|alternate|unsupported";
    // The longest load delay `--ad-delay-ms` accepts: ten minutes.
    static constexpr int MAX_LOAD_DELAY_MS = 600000;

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

    // The mode a `--ads` word names (exactly one of MODE_WORDS, lower case); none for any other word.
    static std::optional<Mode> parseMode(std::string_view word);
    // A `--ad-delay-ms` value: a whole number of milliseconds from 0 to MAX_LOAD_DELAY_MS, digits only; none for
    // anything else.
    static std::optional<int> parseLoadDelayMs(std::string_view text);
    // Sets the fill and the support as the mode says (a fill mode means a supported device).
    void setMode(Mode mode);
};

} // namespace sim
