/*
 * Checks how a locale string is cut down to a language code, what is used when the environment
 * gives none, and that one device record is shared through the runtime.
 */
#include "runtime/native/DeviceInfo.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(DeviceInfo, LanguageIsTheLocalesTwoLetterCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"pt-BR", "pt"}, {"EN", "en"}, {"zh_Hans_CN", "zh"}, {"fr", "fr"}, {"C", ""},
        {"POSIX", ""},         {"eng", ""},     {"", ""},     {"1a", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(DeviceInfo::languageOfLocale(locale), code) << locale;
}

TEST(DeviceInfo, LanguageFallsBackFromLangToEnglish) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = getenv("LANG") ? getenv("LANG") : "";
    setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::languageFromEnvironment(), "it");
    // The C locale names no language, so even a LANG that is set can end in the English default.
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::languageFromEnvironment(), "en");
    unsetenv("LANG");
    EXPECT_EQ(DeviceInfo::languageFromEnvironment(), "en");
    if (!saved.empty()) setenv("LANG", saved.c_str(), 1);
}

TEST(DeviceInfo, HeadlessRunSeesTheDesktopDefaults) {
    HeadlessRuntime rt;
    DeviceInfo& info = Runtime::current()->singleton<DeviceInfo>();
    EXPECT_EQ(info.manufacturer, "Desktop");
    EXPECT_EQ(info.language, "en");
    EXPECT_EQ(&info, &rt.singleton<DeviceInfo>());
}

} // namespace
