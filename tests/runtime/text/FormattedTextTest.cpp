/*
 * Checks text that carries a format per character, and the TextFormat values it is built from.
 * Positions count code points and ranges exclude their end. Formats are sets of optional fields,
 * so applying one changes only what it sets, and neighbours with equal formats share a run.
 */
#include "runtime/text/FormattedText.h"

#include "Formats.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(FormattedText, ApplyFormatChangesOnlyTheFieldsItSetsInTheRange) {
    TextFormat base = TextFormat::defaults();
    FormattedText t("abcdef", base);
    t.applyFormat(colorFormat(0xFF0000), 1, 3);
    TextFormat bold;
    bold.bold = true;
    t.applyFormat(bold, 2, 5);
    EXPECT_EQ(t.formatAt(0, {}), base);
    EXPECT_EQ(t.formatAt(1, {}), base.mergedWith(colorFormat(0xFF0000)));
    EXPECT_EQ(t.formatAt(2, {}), base.mergedWith(colorFormat(0xFF0000)).mergedWith(bold));
    EXPECT_EQ(t.formatAt(4, {}), base.mergedWith(bold));
    EXPECT_EQ(t.formatAt(5, {}), base);
    // The runs are 0-1 base, 1-2 red, 2-3 red and bold, 3-5 bold, 5-6 base.
    EXPECT_EQ(t.runs().size(), 5u);
    // Formatting everything alike joins the runs again.
    t.applyFormat(base, 0, t.length());
    t.applyFormat(boldFormat(false), 0, t.length());
    EXPECT_EQ(t.runs().size(), 1u);
}

TEST(FormattedText, CommonFormatKeepsOnlySharedFields) {
    FormattedText t("abc", TextFormat::defaults());
    t.applyFormat(colorFormat(0x00FF00), 2, 3);
    TextFormat common = t.commonFormat(0, 3, {});
    // The last character has another colour, so the field is left unset; size is the same
    // throughout and survives.
    EXPECT_FALSE(common.color);
    EXPECT_EQ(common.size, 12);
    EXPECT_EQ(t.commonFormat(2, 3, {}).color, 0x00FF00u);
    EXPECT_EQ(t.commonFormat(3, 3, colorFormat(1)).color, 1u); // empty range: the fallback
}

TEST(FormattedText, CountsCodePointsAndMapsThemToBytes) {
    // The characters take 1, 2, 3, 4 and 1 bytes, so they start at bytes 0, 1, 3, 6 and 10, and
    // the text ends at 11.
    FormattedText t("añ日\U0001F355b", TextFormat::defaults());
    EXPECT_EQ(t.length(), 5);
    EXPECT_EQ(t.byteOffset(1), 1);
    EXPECT_EQ(t.byteOffset(2), 3);
    EXPECT_EQ(t.byteOffset(3), 6);
    EXPECT_EQ(t.byteOffset(4), 10);
    EXPECT_EQ(t.byteOffset(5), 11);
    EXPECT_EQ(t.indexOfByte(7), 3); // inside the four-byte character
    // Counts characters too: the three that stay take 6 bytes.
    t.truncate(3);
    EXPECT_EQ(t.text(), "añ日");
}

TEST(FormattedText, AppendKeepsEachPieceInItsFormatAndLinksJoinAcrossRuns) {
    TextFormat link;
    link.url = "event:a";
    FormattedText t;
    t.append("go ", TextFormat::defaults());
    t.append("th", TextFormat::defaults().mergedWith(link));
    t.append("ere", TextFormat::defaults().mergedWith(link).mergedWith(boldFormat()));
    t.append("\r\n!", TextFormat::defaults());
    EXPECT_EQ(t.text(), "go there\n!");
    auto links = t.links();
    // The two linked pieces differ in bold but have the same url, so they form one link from 3 to
    // 8.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].begin, 3);
    EXPECT_EQ(links[0].end, 8);
}

TEST(TextFormat, ValueFormRoundTripsAndReadsColourText) {
    TextFormat f;
    f.font = "_serif";
    f.size = 18;
    f.color = 0x336699;
    f.align = TextAlign::Justify;
    f.url = "event:x";
    EXPECT_EQ(TextFormat::fromValue(f.toValue()), f);
    // Loosely typed input: align ignores case and the number 1 counts as true. A missing key
    // leaves its field unset.
    Value::Map map{{"color", Value("#FF8800")}, {"align", Value("CENTER")}, {"bold", Value(1)}};
    TextFormat read = TextFormat::fromValue(Value(map));
    EXPECT_EQ(read.color, 0xFF8800u);
    EXPECT_EQ(read.align, TextAlign::Center);
    EXPECT_EQ(read.bold, true);
    EXPECT_FALSE(read.size);
}

TEST(TextFormat, ParsesColourNotations) {
    EXPECT_EQ(parseColor("#FF0000"), 0xFF0000u);
    // Blanks around the value are dropped and each short digit is doubled, so abc reads as AABBCC.
    EXPECT_EQ(parseColor(" #abc "), 0xAABBCCu);
    EXPECT_EQ(parseColor("0x00ff7f"), 0x00FF7Fu);
    for (const char* bad : {"red", "#12345", "#GG0000", "", "#", "FF0000"})
        EXPECT_FALSE(parseColor(bad)) << bad;
}

} // namespace
