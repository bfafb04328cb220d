#pragma once

#include <string>

namespace rt {

struct DeviceInfo;

// What SDL tells about the device: the screen's mode and density, the user's preferred language and the platform.
class SdlDevice {
public:
    // Fills in the screen (of the given display), the language and the manufacturer text; keeps the fields SDL
    // cannot tell.
    static void describe(DeviceInfo& info, int displayIndex);
    // The two-letter code of the user's first preferred language (SDL's preferred locales), else the LANG
    // variable's, else "en".
    static std::string preferredLanguage();
};

} // namespace rt
