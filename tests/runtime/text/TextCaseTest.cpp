#include "runtime/text/TextCase.h"

#include <gtest/gtest.h>

namespace {

// The languages that tell a dotted from a dotless i, by any spelling of their code, against the default rules.
TEST(TextCase, MapsTheLettersIByTheLanguage) {
    struct Case {
        const char* language;
        const char* upper; // of "iı İI şehir"
        const char* lower; // of "iı İI ŞEHİR"
    };
    const Case cases[] = {
        {"tr", "İI İI ŞEHİR", "iı iı şehir"},    {"TR", "İI İI ŞEHİR", "iı iı şehir"},
        {"tr-TR", "İI İI ŞEHİR", "iı iı şehir"}, {"az", "İI İI ŞEHİR", "iı iı şehir"},
        {"en", "II İI ŞEHIR", "iı i̇i şehi̇r"},    {"", "II İI ŞEHIR", "iı i̇i şehi̇r"},
        {"tra", "II İI ŞEHIR", "iı i̇i şehi̇r"}, // not a two-letter code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::TextCase::upper("iı İI şehir", c.language), c.upper) << c.language;
        EXPECT_EQ(rt::TextCase::lower("iı İI ŞEHİR", c.language), c.lower) << c.language;
    }
    EXPECT_EQ(rt::TextCase::upper(U'i', "tr"), U'İ');
    EXPECT_EQ(rt::TextCase::upper(U'i', "de"), U'I');
    EXPECT_EQ(rt::TextCase::upper("straße", "de"), "STRASSE");
    EXPECT_EQ(rt::TextCase::upper("\xff"
                                  "a",
                                  "en"),
              "\xEF\xBF\xBD"
              "A")
        << "broken bytes become U+FFFD";
}

} // namespace
