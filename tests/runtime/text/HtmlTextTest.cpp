/*
 * Parses HTML-like markup into FormattedText and checks its characters, the format at each
 * character and its link ranges. Tables of cases cover the plain text and the round trip through
 * serialize; separate tests cover formats, style sheets, white space and input limits. Positions
 * in formatAt and links count characters of the resulting text, not of the markup, and the line
 * breaks that paragraphs add count too.
 */
#include "runtime/text/HtmlText.h"
#include "runtime/text/StyleSheet.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Parses over the default format, so a character that no element or style touches compares equal
// to TextFormat::defaults().
FormattedText parse(std::string_view markup, const StyleSheet* styles = nullptr,
                    HtmlText::WhiteSpace ws = HtmlText::WhiteSpace::Keep) {
    return HtmlText::parse(markup, TextFormat::defaults(), styles, ws);
}

// The name becomes part of the generated test's name, so it must be unique within its table and
// hold only letters and digits.
struct TextCase {
    const char* name;
    const char* markup;
    const char* text;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the struct's raw bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class HtmlTextShown : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlTextShown, AsPlainText) { EXPECT_EQ(parse(GetParam().markup).text(), GetParam().text); }

// Breaks separate blocks and do not end them: paragraphs a and b give a, newline, b, with nothing
// after the last. An empty paragraph still takes a line of its own. An angle bracket that opens no
// tag stays as text.
INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlTextShown,
    ::testing::Values(
        TextCase{"UnknownTag", "<foo>bar</foo>", "bar"}, TextCase{"Break", "a<br>b", "a\nb"},
        TextCase{"SelfClosingAndUpperCaseBreaks", "a<br/>b<BR>c", "a\nb\nc"},
        TextCase{"Paragraphs", "<p>a</p><p>b</p>", "a\nb"},
        TextCase{"EmptyParagraph", "<p>a</p><p></p><p>b</p>", "a\n\nb"},
        TextCase{"TextAroundAParagraph", "x<p>a</p>y", "x\na\ny"},
        TextCase{"ListItems", "<li>one</li><li>two</li>", "\u2022 one\n\u2022 two"},
        TextCase{"UnclosedListItems", "<ul><li>one<li>two</ul>", "\u2022 one\n\u2022 two"},
        TextCase{"ScriptAndStyleHidden", "x<script>alert('no')</script><style>p { color: red }</style>y", "xy"},
        TextCase{"HeadHidden", "<head><title>Title</title></head><body>body</body>", "body"},
        TextCase{"Entities", "&amp;&lt;&gt;&quot;&#233;&eacute;&#x1F355;", "&<>\"éé\U0001F355"},
        TextCase{"UnclosedTags", "<b>unclosed <i>tags", "unclosed tags"},
        TextCase{"LoneAngleBrackets", "1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        TextCase{"TextFormatAndAlign", "<textformat leading=\"2\"><p align=\"center\">t</p></textformat>", "t"},
        TextCase{"SpanAndImage", "<span class=\"x\">s</span><img src=\"a.png\">", "s"},
        TextCase{"Comment", "<!-- hidden -->seen", "seen"}, TextCase{"Empty", "", ""},
        TextCase{"InvalidByte", "bad \xff byte", "bad \uFFFD byte"},
        TextCase{"LineEndings", "line\r\nnext\rlast", "line\nnext\nlast"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlTextFormats, ElementsSetTheirFieldsAndNestedElementsKeepOuterOnes) {
    // Each element holds one letter, so the text is BIUFRn and the indexes 0 to 5 below pick one
    // element each.
    auto t = parse("<b>B</b><i>I</i><u>U</u><font color=\"#FF0000\" face=\"_serif\"><font size=\"20\">F</font>"
                   "<font size=\"+3\">R</font></font>n");
    TextFormat base = TextFormat::defaults();
    auto at = [&](int i) { return t.formatAt(i, base); };
    EXPECT_TRUE(at(0).bold.value());
    EXPECT_FALSE(at(0).italic.value());
    EXPECT_TRUE(at(1).italic.value());
    EXPECT_TRUE(at(2).underline.value());
    EXPECT_FALSE(at(2).bold.value());
    EXPECT_EQ(at(3).color, 0xFF0000u);
    EXPECT_EQ(at(3).font, "_serif");
    EXPECT_EQ(at(3).size, 20);
    // A signed size is relative. The outer font element sets no size, so +3 counts from the
    // default 12 and gives 15; the 20 of the sibling before it has ended and plays no part.
    EXPECT_EQ(at(4).size, 12 + 3);
    EXPECT_EQ(at(4).color, 0xFF0000u);
    // The last letter follows every closing tag, so it shows that nothing set earlier leaks out.
    EXPECT_EQ(at(5), base);
}

TEST(HtmlTextFormats, MalformedAttributesChangeNothing) {
    auto t = parse("<font color=\"red\" size=\"big\">x</font><p align=\"middle\">y</p>");
    EXPECT_EQ(t.formatAt(0, {}), TextFormat::defaults());
    // The text is x, newline, y: the paragraph starts a new line, so y has index 2.
    EXPECT_EQ(t.formatAt(2, {}).align, TextAlign::Left);
}

TEST(HtmlTextFormats, ParagraphAlignCoversTheParagraph) {
    // The text is "ab\nc\nd", with the breaks at 2 and 4, so c is at 3 and d at 5. The upper-case
    // value checks that alignment names ignore case.
    auto t = parse("<p align=\"center\">ab</p><p align=\"RIGHT\">c</p>d");
    EXPECT_EQ(t.formatAt(0, {}).align, TextAlign::Center);
    EXPECT_EQ(t.formatAt(1, {}).align, TextAlign::Center);
    EXPECT_EQ(t.formatAt(3, {}).align, TextAlign::Right);
    EXPECT_EQ(t.formatAt(5, {}).align, TextAlign::Left);
}

TEST(HtmlTextLinks, AnchorsBecomeLinkRanges) {
    auto t = parse("Tap <a href=\"event:open\">here</a> or <a href=\"https://example.com/?a=1&amp;b=2\">there</a>");
    auto links = t.links();
    // An assertion that ends the test, because the lines below index into links.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].begin, 4);
    // end is one past the last character: "here" fills 4 to 7.
    EXPECT_EQ(links[0].end, 8);
    EXPECT_EQ(links[0].url, "event:open");
    EXPECT_EQ(t.text().substr(12, 5), "there");
    EXPECT_EQ(links[1].begin, 12);
    // References in attribute values are decoded, so the escaped ampersand arrives as a plain one.
    EXPECT_EQ(links[1].url, "https://example.com/?a=1&b=2");
    // An anchor without an href gives text but no link range.
    EXPECT_TRUE(parse("<a name=\"anchor\">plain</a>").links().empty());
}

TEST(HtmlTextStyles, StyleSheetStylesTagsAndClasses) {
    StyleSheet styles;
    styles.parseCSS("a { color: #0000FF; text-decoration: underline; } .note { font-style: italic; font-size: 9px }");
    // The text is "linkno": the anchor covers 0 to 3, the known class is at 4 and the unknown one
    // at 5. The unknown class must leave the default format.
    auto t = parse("<a href=\"event:x\">link</a><span class=\"note\">n</span><span class=\"other\">o</span>", &styles);
    EXPECT_EQ(t.formatAt(0, {}).color, 0x0000FFu);
    EXPECT_TRUE(t.formatAt(0, {}).underline.value());
    EXPECT_TRUE(t.formatAt(4, {}).italic.value());
    EXPECT_EQ(t.formatAt(4, {}).size, 9);
    EXPECT_EQ(t.formatAt(5, {}), TextFormat::defaults());
}

TEST(HtmlTextWhiteSpace, CondensingShowsRunsOfBlanksAsOneSpace) {
    const char* markup = "<p>  one\n   two  </p>\n<p>three</p>";
    EXPECT_EQ(parse(markup).text(), "  one\n   two  \n\nthree");
    // Condensing also drops blanks at the start of a line: those before "one" vanish and the
    // newline between the paragraphs adds no empty line. The run after "two" shrinks to one space,
    // which stays.
    EXPECT_EQ(parse(markup, nullptr, HtmlText::WhiteSpace::Condense).text(), "one two \nthree");
}

TEST(HtmlTextBounds, DeepNestingIsCutWhereItPassesAnyRealText) {
    std::string reasonable = "a";
    // 150 unclosed levels must still keep the text inside them. The other input opens 200000
    // elements, and there the text at the bottom is dropped while the "a" before them stays. The
    // exact depth of the cut is left open between the two.
    for (int i = 0; i < 150; ++i)
        reasonable += "<div>";
    EXPECT_EQ(parse(reasonable + "b").text(), "ab");
    std::string deep = "a";
    for (int i = 0; i < 100000; ++i)
        deep += "<div><b>";
    EXPECT_EQ(parse(deep + "b").text(), "a");
}

TEST(HtmlTextBounds, MarkupPastTheLimitIsIgnored) {
    std::string big(HtmlText::kMaxInputBytes + 1000, 'x');
    // length() counts characters; each x is one byte, so here it equals the limit in bytes.
    EXPECT_EQ(parse(big).length(), static_cast<int>(HtmlText::kMaxInputBytes));
    // The cut never splits a character.
    std::string multibyte = std::string(HtmlText::kMaxInputBytes - 1, 'x') + "é";
    // The last letter takes two bytes in UTF-8 and would end one byte past the limit, so it is
    // dropped whole, leaving one character fewer than the limit.
    EXPECT_EQ(parse(multibyte).text(), std::string(HtmlText::kMaxInputBytes - 1, 'x'));
}

// Carries no expected text: the first parse of the markup is what the second one is measured
// against.
struct RoundTripCase {
    const char* name;
    const char* markup;
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class HtmlTextRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// What serialize writes reads back to the same characters in the same formats.
TEST_P(HtmlTextRoundTrip, SerializedMarkupParsesBackToTheSameText) {
    FormattedText original = parse(GetParam().markup);
    // Compares the meaning and not the markup, so serialize may write other tags than the case
    // used as long as they read back alike.
    FormattedText again = parse(HtmlText::serialize(original));
    EXPECT_EQ(again.text(), original.text());
    // Stops on a mismatch, since the loop uses the same index in both texts.
    ASSERT_EQ(again.length(), original.length());
    for (int i = 0; i < original.length(); ++i) {
        // text() is UTF-8 and i counts characters, so byteOffset converts the index; in the
        // Japanese and Arabic case the two differ.
        if (original.text()[static_cast<size_t>(original.byteOffset(i))] == '\n') continue; // breaks carry no format
        EXPECT_EQ(again.formatAt(i, {}), original.formatAt(i, {})) << "character " << i;
    }
}

// Most cases guard characters that change when written plainly. A bare carriage return, for
// example, reads back as a newline, so serialize has to write it as a reference to keep it.
INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlTextRoundTrip,
    ::testing::Values(
        RoundTripCase{"Plain", "plain"}, RoundTripCase{"BoldItalicUnderline", "<b>bold</b> <i>it</i> <u>u</u>"},
        RoundTripCase{"ParagraphAlign", "<p align=\"right\">r</p><p>l</p>"},
        RoundTripCase{"Font", "<font face=\"Noto Serif\" size=\"30\" color=\"#123456\" letterspacing=\"2\">f</font>"},
        RoundTripCase{"LinkAndQuotes", "a <a href=\"event:go&amp;stop\">&lt;link&gt;</a> \"q\""},
        RoundTripCase{"Breaks", "a\n\nb\n"}, RoundTripCase{"TextFormat", "<textformat leading=\"4\">x</textformat>"},
        RoundTripCase{"OtherScripts", "日本語 <b>عربى</b>"},
        // Control characters reach the text only through references, and must be written as such.
        RoundTripCase{"ControlCharacters", "a&#2;b <b>&#x1F;</b>c&#127;d\t"},
        RoundTripCase{"ControlCharacterInAnAttribute", "<font face=\"x&#1;y\">f</font>"},
        RoundTripCase{"CarriageReturns", "a&#13;b&#xD;\n"},
        // The C1 controls that references keep (the others read as other characters), and the noncharacters;
        // written as they are, each would read back as U+FFFD.
        RoundTripCase{"C1Controls", "&#141;&#x81;<b>&#143;&#144;</b>&#157;"},
        RoundTripCase{"C1ControlInALink", "<a href=\"event:&#x8D;\">l</a>"},
        RoundTripCase{"Noncharacters", "&#xFDD0;&#xFDEF;&#xFFFE;&#xFFFF;&#x1FFFE;&#x10FFFF;"},
        // The other C1 controls read as characters of the old Windows code page ("€", "Ÿ").
        RoundTripCase{"MappedC1References", "&#128;&#159;"},
        // The parser writes a reference past U+10FFFF in an attribute as bytes that are not UTF-8.
        RoundTripCase{"ReferencesPastTheLastCodePointInAttributes",
                      "<font face=\"&#xFD99999E;\">f</font><a href=\"event:&#x110000;\">l</a>"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
