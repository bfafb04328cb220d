/*
 * Fills a DeviceInfo from SDL's view of one display, the user's locales and the platform name; the
 * screen fields keep their earlier values when SDL's query fails.
 */
#include "runtime/sdl/SdlDevice.h"

#include "runtime/native/DeviceInfo.h"

#include <SDL.h>

namespace rt {

std::string SdlDevice::preferredLanguage() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // SDL ends the list with an entry whose language is null. The walk stops at the first
        // locale that yields a code, which is copied before the list is freed.
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l)
            code = DeviceInfo::languageOfLocale(l->language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
#endif
    return DeviceInfo::languageFromEnvironment();
}

void SdlDevice::describe(DeviceInfo& info, int displayIndex) {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(displayIndex, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
    }
    float ddpi = 0;
    if (SDL_GetDisplayDPI(displayIndex, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) info.dpi = ddpi;
    info.language = preferredLanguage();
    // Desktops have no maker to name; the platform ("Linux", "Windows", "Mac OS X") is the closest honest text.
    info.manufacturer = std::string("Desktop ") + SDL_GetPlatform();
}

} // namespace rt
