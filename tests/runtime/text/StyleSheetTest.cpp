/*
 * Checks that a StyleSheet, filled from CSS text or straight from formats, gives a style back
 * whatever the case or outer spaces of its selector.
 */
#include "runtime/text/StyleSheet.h"

#include "Formats.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(StyleSheet, ParsesRulesWithSeveralSelectorsCommentsAndUnits) {
    StyleSheet sheet;
    sheet.parseCSS("/* links */ A, a:HOVER { color: #FF0000; text-decoration: underline }\n"
                   ".title { font-family: Noto Serif; font-size: 22px; font-weight: bold; text-align: center;"
                   " letter-spacing: 1.5; unknown-thing: 3 }\n"
                   "broken { color: #00FF00");
    auto a = sheet.style("a"), hover = sheet.style("a:hover"), title = sheet.style(".TITLE");
    ASSERT_TRUE(a && hover && title);
    EXPECT_EQ(a->color, 0xFF0000u);
    EXPECT_EQ(a->underline, true);
    EXPECT_EQ(*hover, *a);
    EXPECT_EQ(title->font, "Noto Serif");
    EXPECT_EQ(title->size, 22);
    EXPECT_EQ(title->bold, true);
    EXPECT_EQ(title->align, TextAlign::Center);
    EXPECT_EQ(title->letterSpacing, 1.5);
    // The unknown property is skipped without harm to its neighbours, and one the rule doesn't
    // name stays unset.
    EXPECT_FALSE(title->color);
    EXPECT_FALSE(sheet.style("broken")); // the unclosed rule is dropped
    EXPECT_EQ(sheet.styleNames().size(), 3u);
}

TEST(StyleSheet, SetStyleReplacesAndClearEmpties) {
    StyleSheet sheet;
    sheet.setStyle("a", boldFormat());
    // This reaches the same entry as "a". The whole format is compared afterwards, so anything
    // left of the first one would show.
    sheet.setStyle(" A ", italicFormat());
    EXPECT_EQ(sheet.style("a"), italicFormat());
    sheet.clear();
    EXPECT_FALSE(sheet.style("a"));
}

} // namespace
