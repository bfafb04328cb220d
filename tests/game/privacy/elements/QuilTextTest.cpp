/*
 * Checks how a text with an inline link is parsed, shown and pressed. QuilLinkMarkup turns the
 * marked-up string into the shown text, a link range and optional settings. QuilText formats that
 * range in its text field and lays an invisible QuilButton over it, whose press runs the link's
 * list against the controller's values. The last test covers the label that a QuilButton itself
 * holds and how its place follows from the background's size.
 */
#include "privacy/elements/QuilText.h"

#include "ElementFixtures.h"
#include "privacy/elements/QuilButton.h"
#include "privacy/elements/QuilLinkMarkup.h"
#include "privacy/elements/QuilPicture.h"

#include "runtime/display/TextField.h"

using namespace game;

namespace {

struct MarkupCase {
    const char* text;
    const char* shown;
    // A half-open range in the shown text, after the tags are gone: "Read our " has 9 characters
    // and "Privacy Policy" 14, which gives 9 to 23.
    int linkBegin, linkEnd;
    // Empty means that the tag sets no colour. A colour that can't be read is different: it gives
    // 0, as the "zz" case shows.
    std::optional<uint32_t> color;
    bool underline;
    std::optional<int> size;
    std::optional<std::string> onPress;
};

// Positions count characters, not UTF-8 bytes: in "é ü!" the link starts at 2, though "é" takes
// two bytes. A size is read up to its first non-digit, so "2.5x" gives 2. A link with no closing
// tag runs to the end of the text.
TEST(QuilLinkMarkup, OnlyTheFirstLinkCountsAndItsSettingsAreRead) {
    const MarkupCase cases[] = {
        {"plain text", "plain text", 0, 0, std::nullopt, false, std::nullopt, std::nullopt},
        {"Read our <a color=0xFF9715 underline=1 textSize=30 onPress=[goto=privacy;]>Privacy Policy</a> now",
         "Read our Privacy Policy now", 9, 23, 0xFF9715u, true, 30, "goto=privacy;"},
        {"<a underline=0>first</a> and <a>second</a>", "first and <a>second</a>", 0, 5, std::nullopt, false,
         std::nullopt, std::nullopt},
        {"é <a textSize=2.5x>ü</a>!", "é ü!", 2, 3, std::nullopt, false, 2, std::nullopt},
        {"open <a onPress=[int_age=3;]>to the end", "open to the end", 5, 15, std::nullopt, false, std::nullopt,
         "int_age=3;"},
        {"bad <a color=zz>x</a>", "bad x", 4, 5, 0u, false, std::nullopt, std::nullopt},
        // The tag ends at its first ">" and the list at its first "]": a ">" in the list cuts the tag there.
        {"<a onPress=[if (int_age > 3) [x=1;];]>Go</a>", " 3) [x=1;];]>Go", 0, 15, std::nullopt, false, std::nullopt,
         "if (int_age > 3) [x=1;"},
        // A "</a>" before the tag's end closes nothing: the link runs to the end.
        {"x</a> <a>y", "x</a> y", 6, 7, std::nullopt, false, std::nullopt, std::nullopt},
        // A tag without ">" has no link text.
        {"end <a", "end ", 4, 4, std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuilLinkMarkup link = QuilLinkMarkup::parse(c.text);
        EXPECT_EQ(link.shown, c.shown);
        // The expectation comes from the input itself, so the table needs no column for it. The
        // plain text row stops after this check and its range is not compared.
        EXPECT_EQ(link.hasLink, std::string(c.text).find("<a") != std::string::npos);
        if (!link.hasLink) continue;
        EXPECT_EQ(link.linkBegin, c.linkBegin);
        EXPECT_EQ(link.linkEnd, c.linkEnd);
        EXPECT_EQ(link.color, c.color);
        EXPECT_EQ(link.underline, c.underline);
        EXPECT_EQ(link.size, c.size);
        EXPECT_EQ(link.onPress, c.onPress);
    }
}

struct QuilTextTest : test::ElementTest {};

constexpr const char* kLinkText =
    "Read our <a color=0xFF9715 underline=1 textSize=30 onPress=[int_age=12;]>Privacy Policy</a> now";

TEST_F(QuilTextTest, ALinkIsFormattedAndAPressOnItRunsItsList) {
    auto text = onStage<QuilText>(100, 200);
    text->setProperty("width", rt::Value("700"));
    text->setProperty("textSize", rt::Value("20"));
    text->setProperty("text", rt::Value(kLinkText));

    EXPECT_EQ(text->tf().text(), "Read our Privacy Policy now");
    // The same 9 to 23 range as in the parser's table, since the shown text is the same. The
    // link's own size of 30 must win over the 20 set on the whole text, and the characters before
    // it must keep 20.
    rt::TextFormat link = text->tf().getTextFormat(9, 23);
    EXPECT_EQ(link.color, 0xFF9715u);
    EXPECT_EQ(link.underline, true);
    EXPECT_EQ(link.size, 30);
    EXPECT_EQ(text->tf().getTextFormat(0, 8).size, 20);
    EXPECT_EQ(text->tf().getTextFormat(0, 8).underline, false);

    ASSERT_NE(text->btn(), nullptr);
    // Alpha 0 hides the button but must not stop it from taking presses, which is why visibility
    // is not used. It must also be the last child, on top of the text field.
    EXPECT_EQ(text->btn()->alpha(), 0);
    EXPECT_EQ(text->getChildAt(text->numChildren() - 1), text->btn().get());
    // The button spans the link: from its first character to the start of the character after it.
    auto first = text->tf().getCharBoundaries(9);
    // Character 23 is the space after "Policy", so the difference of the two x values is the width
    // of the link on its line.
    auto after = text->tf().getCharBoundaries(23);
    ASSERT_TRUE(first && after);
    EXPECT_NEAR(text->btn()->x(), first->x, 0.01);
    EXPECT_NEAR(text->btn()->width(), after->x - first->x, 0.01);

    rt::Point onLink = centreOf(*text->btn());
    runtime.press(onLink.x, onLink.y);
    EXPECT_EQ(ctrl->getVal("int_age"), rt::Value(12));
    // Puts the value back to 0 so that a second run of the list would show as 12 again.
    ctrl->setVal("int_age", rt::Value(0));
    runtime.release(onLink.x, onLink.y);
    // Boundaries are in the text's own coordinates, so its stage x of 100 is added. 40 to the left
    // of the link lies within "Read our ".
    runtime.press(100 + first->x - 40, onLink.y); // the text before the link takes no press
    EXPECT_EQ(ctrl->getVal("int_age"), rt::Value(0));
}

TEST_F(QuilTextTest, FormatChangesReachTheLinkAndALaterPlainTextKeepsTheButton) {
    auto text = onStage<QuilText>();
    text->setProperty("width", rt::Value("700"));
    text->setProperty("text", rt::Value(kLinkText));
    // Set after the text, the colour replaces the link's own 0xFF9715 as well. It is read back as
    // decimal text: 0x00FF00 is 65280.
    text->setProperty("color", rt::Value("0x00FF00"));
    EXPECT_EQ(text->tf().getTextFormat(9, 23).color, 0x00FF00u);
    EXPECT_EQ(text->tf().getTextFormat(0, 8).color, 0x00FF00u);
    EXPECT_EQ(text->getProperty("color"), rt::Value("65280"));

    QuilButton* overlay = text->btn().get();
    text->setProperty("text", rt::Value("No link here"));
    // The overlay is kept as a child through a text without a link and used again for the next
    // link, so pointers to it stay valid.
    EXPECT_EQ(text->btn().get(), overlay);
    EXPECT_EQ(overlay->parent(), text.get());
    text->setProperty("text", rt::Value(kLinkText));
    EXPECT_EQ(text->btn().get(), overlay);
}

TEST_F(QuilTextTest, ButtonsCentreTheirLabelAndTextSizeMovesItVertically) {
    auto button = rt::make<QuilButton>();
    auto& bg = button->background();
    ASSERT_GT(bg.picWidth(), 0);
    EXPECT_EQ(button->label().text(), "Accept");
    EXPECT_NEAR(button->label().tf().width(), 0.9 * bg.picWidth(), 0.01);
    // A label of 0.9 of the background's width leaves 0.05 of it on either side.
    EXPECT_NEAR(button->label().x(), (bg.picWidth() - button->label().tf().width()) / 2, 0.01);
    EXPECT_EQ(button->getProperty("textSize"), rt::Value(QuilButton::DFL_SIZE));

    double x = button->label().x();
    button->setProperty("textSize", rt::Value("24"));
    EXPECT_EQ(button->label().x(), x);
    EXPECT_NEAR(button->label().tf().height(), 34, 0.01);
    // With a background 100 high, for example, y would be 3 + (100 - 34 - 10) / 2 = 31. Only y and
    // the height follow the text size; x must stay exactly as it was.
    EXPECT_NEAR(button->label().y(), 3 + (bg.picHeight() - 34 - 10) / 2, 0.01);
}

} // namespace
