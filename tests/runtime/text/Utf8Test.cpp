#include "runtime/text/Utf8.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(Utf8, CaseMappingsFollowUnicodeAcrossScripts) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Pizza", "PIZZA", "pizza"},
        {"straße", "STRASSE", "straße"},   // one letter becomes two
        {"Пицца", "ПИЦЦА", "пицца"},       // Cyrillic
        {"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},       // Greek with a tonos
        {"日本 ok", "日本 OK", "日本 ok"}, // no case: unchanged
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::upper(c.text), c.upper) << c.text;
        EXPECT_EQ(utf8::lower(c.text), c.lower) << c.text;
    }
    EXPECT_EQ(utf8::upper(U'é'), U'É');
    EXPECT_EQ(utf8::upper(U'ß'), U'ß'); // no single code point for its upper case
    EXPECT_EQ(utf8::upper(U'7'), U'7');
}

TEST(Utf8, DecodingReadsCodePointsAndReplacesBrokenSequences) {
    EXPECT_EQ(utf8::decode("aé日"), U"aé日");
    EXPECT_EQ(utf8::decode("a\xC3"), U"a\uFFFD"); // cut in the middle of a letter
    EXPECT_EQ(utf8::decode("\xFF"
                           "b"),
              U"\uFFFD"
              "b");
    EXPECT_EQ(utf8::upper("\xFF"
                          "b"),
              "\xEF\xBF\xBD"
              "B");
}

} // namespace
