/*
 * Drives a TextField through its setters, its reflective properties and simulated pointer input,
 * then checks what it reports and what it draws. Pointer tests place the field on a headless
 * runtime's stage, ask for the box of a character and aim the click or move at its middle, so they
 * don't depend on font metrics. Several tests of formats and scrolling use a field that is on no
 * stage. Colours are checked by drawing the field into a TextPixels image and counting pixels.
 */
#include "runtime/display/TextField.h"
#include "TextPixels.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"
#include "runtime/text/StyleSheet.h"

#include "Formats.h"

#include "runtime/io/UrlOpener.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

struct TextFieldTest : ::testing::Test {
    HeadlessRuntime rt;

    // Needed wherever the pointer has to find the field, since clicks are sent in stage
    // coordinates. The returned pointer lets the test go on changing the field after the stage has
    // it.
    std::shared_ptr<TextField> onStage(double x, double y, double w = 300, double h = 60) {
        auto f = make<TextField>();
        f->setX(x);
        f->setY(y);
        f->setBoxWidth(w);
        f->setBoxHeight(h);
        rt.stage().addChild(f);
        return f;
    }
    // The stage point at the middle of a character of a field.
    static Point middleOf(const TextField& f, int index) {
        // The box is in the field's own coordinates, so its centre has to be converted. In an
        // unscaled field at (100, 50), a box centred at (30, 12) gives the stage point (130, 62).
        auto box = f.getCharBoundaries(index);
        EXPECT_TRUE(box);
        return f.localToGlobal({box->x + box->width / 2, box->y + box->height / 2});
    }
};

TEST_F(TextFieldTest, ClickOnAnEventLinkSendsLinkWithTheAddressAfterTheScheme) {
    auto f = onStage(100, 50);
    f->setHtmlText("Go <a href=\"event:open\">here</a> now");
    std::vector<std::string> links;
    f->addEventListener(TextEvent::LINK, Listener([&](Event& e) { links.push_back(static_cast<TextEvent&>(e).text); }));
    // The text without markup is "Go here now": index 4 is the first "e" of "here", inside the
    // link, and index 0 is the "G" outside it.
    Point onLink = middleOf(*f, 4), offLink = middleOf(*f, 0);
    rt.click(offLink.x, offLink.y);
    EXPECT_TRUE(links.empty());
    rt.click(onLink.x, onLink.y);
    EXPECT_EQ(links, std::vector<std::string>{"open"});
}

TEST_F(TextFieldTest, OtherLinksGoToThePlatformsUrlOpener) {
    auto f = onStage(0, 0);
    f->setHtmlText("<a href=\"https://example.com/more\">more games</a>");
    std::vector<std::string> opened;
    // Records the address in place of opening it. This link doesn't have the event: scheme, so the
    // address must arrive here whole and no LINK event may be sent.
    UrlOpener::current().setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    bool linkEvent = false;
    f->addEventListener(TextEvent::LINK, Listener([&](Event&) { linkEvent = true; }));
    Point p = middleOf(*f, 2);
    rt.click(p.x, p.y);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more"});
    EXPECT_FALSE(linkEvent);
}

TEST_F(TextFieldTest, HoverStyleColoursTheLinkUnderThePointer) {
    auto f = onStage(0, 0);
    auto sheet = make<StyleSheet>();
    sheet->parseCSS("a:hover { color: #FF0000 }");
    f->setStyleSheet(sheet);
    // The plain text is "x WWW", so index 3 is the middle W. Wide letters at size 24 leave enough
    // ink for the pixel count below.
    f->setHtmlText("<font size=\"24\">x <a href=\"event:a\">WWW</a></font>");
    // A TextPixels draws once, when it is constructed, so the three images keep the look before,
    // during and after the hover.
    TextPixels before(*f);
    EXPECT_EQ(before.count(TextPixels::redInk), 0);
    Point p = middleOf(*f, 3);
    rt.move(p.x, p.y);
    TextPixels hovered(*f);
    EXPECT_GT(hovered.count(TextPixels::redInk), 20);
    rt.move(600, 600); // off the field
    TextPixels after(*f);
    EXPECT_EQ(after.count(TextPixels::redInk), 0);
}

TEST_F(TextFieldTest, TextTakesTheDefaultFormatAndSetTextFormatMergesIntoRanges) {
    auto f = make<TextField>();
    TextFormat big;
    big.size = 30;
    f->setDefaultTextFormat(big);
    // The default format goes in before the text because setText gives it to the new characters.
    f->setText("abcd");
    EXPECT_EQ(f->defaultTextFormat().font, "_sans"); // merged over the defaults
    EXPECT_EQ(f->getTextFormat().size, 30);
    TextFormat red;
    red.color = 0xFF0000;
    // The end index is exclusive, so 1 to 3 covers "b" and "c". The call below with a single index
    // changes "d" alone.
    f->setTextFormat(red, 1, 3);
    f->setTextFormat(boldFormat(), 3); // one character
    // Read over the whole text, a property on which the characters differ comes back unset. Here
    // "b" and "c" are red and the others are not.
    EXPECT_FALSE(f->getTextFormat().color);
    EXPECT_EQ(f->getTextFormat(1, 3).color, 0xFF0000u);
    EXPECT_EQ(f->getTextFormat(1, 3).size, 30);
    EXPECT_EQ(f->getTextFormat(3).bold, true);
    EXPECT_EQ(f->getTextFormat(0).bold, false);
    f->appendText("ef");
    EXPECT_EQ(f->text(), "abcdef");
    EXPECT_EQ(f->getTextFormat(5).bold, true); // appended text continues the last character's format
    f->setText("new");
    EXPECT_EQ(f->getTextFormat(), f->defaultTextFormat());
}

TEST_F(TextFieldTest, TextColorColoursAllTextAndLaterText) {
    auto f = make<TextField>();
    f->setText("abc");
    // This must do two things: recolour the characters already there and change the colour that
    // the next setText uses.
    f->setTextColor(0x123456);
    EXPECT_EQ(f->getTextFormat().color, 0x123456u);
    f->setText("other");
    EXPECT_EQ(f->textColor(), 0x123456u);
}

TEST_F(TextFieldTest, AutoSizeFitsTheBoxToTheTextKeepingTheNamedEdge) {
    // share is the part of the lost width by which the left edge moves. If the text made w 64, the
    // box would shrink by 236 and x would become 100, 218 or 336.
    for (auto [mode, share] : {std::pair{TextField::AutoSize::Left, 0.0}, std::pair{TextField::AutoSize::Center, 0.5},
                               std::pair{TextField::AutoSize::Right, 1.0}}) {
        auto f = onStage(100, 0, 300, 100);
        f->setText("Cheese");
        f->setAutoSize(mode);
        double w = f->textWidth() + 4;
        EXPECT_NEAR(f->boxWidth(), w, 1e-9);
        EXPECT_NEAR(f->boxHeight(), f->textHeight() + 4, 1e-9);
        EXPECT_NEAR(f->x(), 100 + (300 - w) * share, 1e-9);
        // Taken before the longer text is set: with Right, the box has to grow to the left while
        // this edge stays put.
        double right = f->x() + f->boxWidth();
        f->setText("Cheese and ham");
        if (mode == TextField::AutoSize::Right) {
            EXPECT_NEAR(f->x() + f->boxWidth(), right, 1e-9);
        }
        EXPECT_NEAR(f->boxWidth(), f->textWidth() + 4, 1e-9);
    }
    // With word wrap only the height follows the text.
    auto wrapped = onStage(0, 0, 80, 10);
    wrapped->setWordWrap(true);
    wrapped->setAutoSize(TextField::AutoSize::Left);
    wrapped->setText("a few words to wrap over lines");
    EXPECT_EQ(wrapped->boxWidth(), 80);
    EXPECT_GT(wrapped->numLines(), 1);
    EXPECT_NEAR(wrapped->boxHeight(), wrapped->textHeight() + 4, 1e-9);
}

TEST_F(TextFieldTest, WidthPropertySetsTheBoxNotTheScale) {
    auto f = make<TextField>();
    EXPECT_TRUE(f->setProperty("width", Value(250)));
    EXPECT_TRUE(f->setProperty("height", Value(40)));
    EXPECT_EQ(f->boxWidth(), 250);
    EXPECT_EQ(f->boxHeight(), 40);
    EXPECT_EQ(f->scaleX(), 1);
    EXPECT_EQ(f->getProperty("width")->toNumber(), 250);
    f->setScaleX(2);
    // The width property is the box width times the scale, so asking for 100 at scale 2 must give
    // a box of 50 and leave the scale alone.
    f->setProperty("width", Value(100));
    EXPECT_EQ(f->boxWidth(), 50);
    EXPECT_EQ(f->getProperty("width")->toNumber(), 100);
    // Also through the display object's own setters.
    DisplayObject& object = *f;
    // Called through the base class to show that the field's own behaviour is reached there too.
    // 300 at scale 2 gives a box of 150, while the unscaled height stays 90.
    object.setWidth(300);
    object.setHeight(90);
    EXPECT_EQ(f->boxWidth(), 150);
    EXPECT_EQ(f->boxHeight(), 90);
    EXPECT_EQ(f->scaleX(), 2);
    EXPECT_EQ(object.width(), 300);
}

TEST_F(TextFieldTest, HitByItsWholeBoxEvenWhereNoTextIs) {
    auto f = onStage(10, 10, 200, 50);
    f->setText("x");
    // The box spans x 10 to 210 and y 10 to 60. The first point is inside it but far from the
    // letter, the second is past its right edge.
    EXPECT_EQ(rt.pointer().targetAt({200, 50}), f.get());
    EXPECT_NE(rt.pointer().targetAt({220, 50}), f.get());
}

TEST_F(TextFieldTest, ScrollingShowsLaterLinesAndStaysInRange) {
    auto f = make<TextField>();
    TextFormat format;
    format.size = 20;
    f->setDefaultTextFormat(format);
    // Each of the first nine lines is a digit and a line break, so line n starts at index 2 * (n -
    // 1), and index 8 is the "5".
    f->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    double lineHeight = f->textHeight() / 10;
    f->setBoxHeight(3 * lineHeight + 4 + 1);
    EXPECT_EQ(f->numLines(), 10);
    EXPECT_EQ(f->maxScrollV(), 8);
    EXPECT_EQ(f->bottomScrollV(), 3);
    // Boxes follow the scrolling, so this is kept from before it. Afterwards the same character
    // must sit four lines higher, at the top gutter.
    double topOfLine5 = f->getCharBoundaries(8)->y;
    f->setScrollV(5);
    EXPECT_EQ(f->bottomScrollV(), 7);
    EXPECT_NEAR(f->getCharBoundaries(8)->y, TextLayout::kGutter, 1e-6);
    EXPECT_NEAR(topOfLine5 - f->getCharBoundaries(8)->y, 4 * lineHeight, 0.01);
    EXPECT_EQ(f->getCharIndexAtPoint(5, TextLayout::kGutter + lineHeight / 2), 8);
    f->setScrollV(99);
    EXPECT_EQ(f->scrollV(), 8);
    // One line can't be scrolled, so the position left at 8 by the longer text has to fall back to
    // 1.
    f->setText("short");
    EXPECT_EQ(f->scrollV(), 1);
}

TEST_F(TextFieldTest, ReflectivePropertiesReadBackWhatWasSet) {
    auto f = make<TextField>();
    const std::vector<std::pair<std::string, Value>> props = {
        {"text", Value("hello")},         {"wordWrap", Value(true)},     {"multiline", Value(true)},
        {"selectable", Value(false)},     {"autoSize", Value("center")}, {"border", Value(true)},
        {"borderColor", Value(0xFF00FF)}, {"background", Value(true)},   {"backgroundColor", Value(0x00FF00)},
        {"embedFonts", Value(true)},      {"maxChars", Value(12)},       {"type", Value("input")},
        {"textColor", Value(0x336699)},   {"condenseWhite", Value(true)}};
    for (const auto& [name, value] : props) {
        EXPECT_TRUE(f->setProperty(name, value)) << name;
        EXPECT_EQ(f->getProperty(name), value) << name;
    }
    // These values are derived from the text set in the loop: "hello" is still there, five
    // characters on one line.
    EXPECT_EQ(f->getProperty("length")->toNumber(), 5);
    EXPECT_EQ(f->getProperty("numLines")->toNumber(), 1);
    EXPECT_NEAR(f->getProperty("textWidth")->toNumber(), f->textWidth(), 1e-9);
    f->setProperty("htmlText", Value("<b>b</b>"));
    EXPECT_EQ(f->text(), "b");
    EXPECT_TRUE(f->getTextFormat().bold.value());
    f->setProperty("defaultTextFormat", Value(Value::Map{{"size", Value(31)}}));
    EXPECT_EQ(f->defaultTextFormat().size, 31);
    EXPECT_EQ(f->getProperty("defaultTextFormat")->asMap().at("size").toNumber(), 31);
}

TEST_F(TextFieldTest, HtmlTextReadsBackToTheSameTextAndFormats) {
    auto a = make<TextField>(), b = make<TextField>();
    a->setHtmlText(
        "<p align=\"center\"><font color=\"#FF0000\">Red</font> and <a href=\"event:x\"><b>bold link</b></a></p>"
        "<p>second</p>");
    // The markup of the two fields is not compared, as the same content may be written in several
    // ways. What has to survive is the text and the format of each character.
    b->setHtmlText(a->htmlText());
    EXPECT_EQ(b->text(), a->text());
    for (int i = 0; i < a->length(); ++i)
        EXPECT_EQ(b->getTextFormat(i), a->getTextFormat(i)) << "character " << i;
}

TEST_F(TextFieldTest, BackgroundAndBorderFillTheBoxAndTextIsClippedToIt) {
    auto f = make<TextField>();
    f->setBoxWidth(40);
    f->setBoxHeight(20);
    TextFormat big;
    big.size = 30;
    f->setDefaultTextFormat(big);
    f->setText("Wide text past the box");
    TextPixels plain(*f);
    EXPECT_LE(plain.extent(TextPixels::anyInk).right, 40);
    EXPECT_LE(plain.extent(TextPixels::anyInk).bottom, 20);
    f->setBackground(true);
    f->setBackgroundColor(0x00FF00);
    TextPixels filled(*f);
    // The image is one pixel wider and higher than the box, so a fill that spilled over would
    // count more than 800 pixels.
    EXPECT_EQ(filled.count(TextPixels::anyInk), 40 * 20);
    f->setBorder(true);
    f->setBorderColor(0xFF0000);
    TextPixels bordered(*f);
    // The border is drawn inside the box. Extents are inclusive, so a box of 40 by 20 ends at
    // column 39 and row 19.
    auto red = bordered.extent(TextPixels::redInk);
    EXPECT_EQ(red.left, 0);
    EXPECT_EQ(red.top, 0);
    EXPECT_EQ(red.right, 39);
    EXPECT_EQ(red.bottom, 19);
}

TEST_F(TextFieldTest, ChangesInvalidateTheContentAndReadingDoesNot) {
    auto f = make<TextField>();
    f->setText("abc");
    // The baseline for both checks: measuring and drawing must leave the number as it is, and a
    // format change must raise it.
    uint64_t version = f->contentVersion();
    (void)f->textWidth();
    (void)f->getCharBoundaries(1);
    TextPixels drawn(*f);
    EXPECT_EQ(f->contentVersion(), version);
    f->setTextFormat(italicFormat(), 0, 1);
    EXPECT_GT(f->contentVersion(), version);
}

} // namespace
