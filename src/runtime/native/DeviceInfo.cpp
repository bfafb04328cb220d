/*
 * Derives a device's default texts: the language from a locale name or LANG, the platform code
 * from the build target.
 */
#include "runtime/native/DeviceInfo.h"

#include <cctype>
#include <cstdlib>

namespace rt {

std::string DeviceInfo::languageOfLocale(std::string_view locale) {
    // The cast matters because isalpha is undefined for negative char values.
    auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (locale.size() < 2 || !isLetter(locale[0]) || !isLetter(locale[1])) return {};
    // "eng" or "C.UTF-8"-like names are not two-letter codes.
    if (locale.size() > 2 && isLetter(locale[2])) return {};
    std::string code;
    for (int i = 0; i < 2; ++i)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    return code;
}

std::string DeviceInfo::desktopVersionText() {
#if defined(_WIN32)
    return "WIN";
#elif defined(__APPLE__)
    return "MAC";
#else
    return "LNX";
#endif
}

std::string DeviceInfo::languageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    std::string code = lang ? languageOfLocale(lang) : std::string();
    // An unset LANG and names such as "C" both end here as "en"; "de_DE.UTF-8" gives "de".
    return code.empty() ? "en" : code;
}

} // namespace rt
