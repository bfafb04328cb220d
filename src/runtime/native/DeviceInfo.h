#pragma once

#include <string>
#include <string_view>

namespace rt {

// What the game may ask about the device it runs on. The back end fills it in at start-up (the SDL back end from
// the display and the user's preferred locales); a headless run keeps the defaults unless a test sets them. One per
// runtime: RunLoop::current()->singleton<DeviceInfo>().
struct DeviceInfo {
    // The maker of the device as the platform names it ("Desktop" when there is no such notion).
    std::string manufacturer = "Desktop";
    // The platform's runtime version text, whose first three letters are the platform code: "WIN", "MAC" or "LNX"
    // for the desktop system this was built for (a mobile bridge gives "AND ..." or "IOS ...").
    std::string versionText = desktopVersionText();
    // The device's language as a two-letter ISO 639-1 code in lower case ("en", "de", "pt", …).
    std::string language = "en";
    // The device's region as the platform reports it with the language ("BR" of pt-BR, "CN" of zh-CN); empty when
    // it reports none.
    std::string region;
    // The screen in device pixels and its density.
    int screenWidth = 1024;
    int screenHeight = 680;
    double dpi = 96;

    // The two-letter language code at the start of a locale name ("de_DE.UTF-8", "pt-BR", "EN"), lower-cased; empty
    // when the name does not start with two letters followed by the end or a separator ("C", "POSIX", "").
    static std::string languageOfLocale(std::string_view locale);
    // "WIN", "MAC" or "LNX", as the desktop system this was built for.
    static std::string desktopVersionText();
    // The language code of the LANG environment variable, else "en".
    static std::string languageFromEnvironment();
};

} // namespace rt
