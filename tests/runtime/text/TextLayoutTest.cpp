/*
 * Compares what a TextField says about its layout with the pixels it draws. The tests build a blue
 * field with field() and read its sizes, character boxes and line numbers; several then render it
 * into a TextPixels image to see whether the ink agrees. Parameterised tests repeat one check over
 * alignments, a scale and scripts. Boxes are in the field's own units, so they are multiplied by
 * the drawing scale before they are compared with pixels. A HeadlessRuntime is alive in each test
 * while its field is used.
 */
#include "runtime/text/TextLayout.h"
#include "TextPixels.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rt;

namespace {

// redInk wants the red channel above twice the blue plus 40, which pure blue ink can't reach, so
// blue neighbours don't disturb the red extent.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// The format becomes the default before the text is set, so the characters start out with this
// size and in blue.
std::shared_ptr<TextField> field(std::string_view text, double size, double boxWidth = 400, double boxHeight = 60) {
    auto f = make<TextField>();
    TextFormat format;
    format.size = size;
    format.color = kBlue;
    f->setDefaultTextFormat(format);
    f->setBoxWidth(boxWidth);
    f->setBoxHeight(boxHeight);
    f->setText(text);
    return f;
}

struct BoundaryCase {
    const char* name;
    const char* text;
    TextAlign align;
    double scale;
    // googletest finds this by argument-dependent lookup and uses it to name the case in messages;
    // otherwise it would print the struct's raw bytes.
    friend void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << '"'; }
};

class CharBoundariesInk : public ::testing::TestWithParam<BoundaryCase> {
protected:
    HeadlessRuntime rt;
};

// Each character in turn is drawn red among blue ones; its red ink must lie in the box getCharBoundaries gives
// (with the glyph's side bearings as tolerance) and be centred in it. Drawn at scale 2 the ink follows the
// doubled boxes, so measuring and drawing agree at any transform.
TEST_P(CharBoundariesInk, RedInkOfEachCharacterLiesInItsBoundaries) {
    const auto& c = GetParam();
    auto f = field(c.text, 24);
    TextFormat align;
    align.align = c.align;
    // Only the alignment is filled in, so the merge keeps the size and colour that the characters
    // already have.
    f->setTextFormat(align);
    // Given in image pixels, so it grows with the drawing: 1.5 at scale 1 and 3 at scale 2.
    const double tolerance = 1.5 * c.scale;
    for (int i = 0; i < f->length(); ++i) {
        // Taking the byte at a character index works because these strings are plain ASCII. A
        // space leaves no ink to measure.
        if (c.text[i] == ' ') continue;
        TextFormat red, blue;
        red.color = kRed;
        blue.color = kBlue;
        // Turning the whole text blue first removes the red of the previous round; otherwise the
        // red extent would span two characters.
        f->setTextFormat(blue);
        f->setTextFormat(red, i);
        auto box = f->getCharBoundaries(i);
        ASSERT_TRUE(box) << "character " << i;
        TextPixels pixels(*f, c.scale);
        auto ink = pixels.extent(TextPixels::redInk);
        ASSERT_FALSE(ink.empty()) << "character " << i;
        SCOPED_TRACE(testing::Message() << "character " << i << " '" << c.text[i] << "'");
        EXPECT_GE(ink.left, box->left() * c.scale - tolerance);
        // ink.right is the last inked column, while the box gives an edge, so one is added: ink
        // ending in column 19 reaches to edge 20.
        EXPECT_LE(ink.right + 1, box->right() * c.scale + tolerance);
        EXPECT_GE(ink.top, box->top() * c.scale - tolerance);
        EXPECT_LE(ink.bottom + 1, box->bottom() * c.scale + tolerance);
        double inkCentre = (ink.left + ink.right + 1) / 2.0, boxCentre = (box->left() + box->right()) / 2 * c.scale;
        // A letter's ink need not be symmetric in its box, so the centre may be off by a quarter
        // of the box width plus the tolerance.
        EXPECT_NEAR(inkCentre, boxCentre, box->width * c.scale / 4 + tolerance);
    }
}

// The case names become parts of test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, CharBoundariesInk,
                         ::testing::Values(BoundaryCase{"Left", "HxWAMgq", TextAlign::Left, 1},
                                           BoundaryCase{"Center", "Tim 42%", TextAlign::Center, 1},
                                           BoundaryCase{"Right", "Ok HIM", TextAlign::Right, 1},
                                           BoundaryCase{"DrawnAtScale2", "Zebra", TextAlign::Left, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutMeasure, TextWidthAndHeightSpanTheDrawnInk) {
    HeadlessRuntime rt;
    auto f = field("Pizza dough\nTomato", 20);
    TextPixels pixels(*f);
    auto ink = pixels.extent(TextPixels::anyInk);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.left, TextLayout::kGutter, 2.0);
    // The ink of the widest line may end slightly before or after its measured width, hence the
    // slack of 2 pixels.
    EXPECT_NEAR(ink.right + 1, TextLayout::kGutter + f->textWidth(), 2.0);
    EXPECT_GT(ink.top, TextLayout::kGutter);
    EXPECT_LE(ink.bottom + 1, TextLayout::kGutter + f->textHeight());
    // Two lines of 20-pixel text: at least two sizes high, but not three.
    EXPECT_GT(f->textHeight(), 40);
    EXPECT_LT(f->textHeight(), 60);
    EXPECT_EQ(f->numLines(), 2);
}

TEST(TextLayoutMeasure, WordWrapBreaksLinesToTheBoxWidth) {
    HeadlessRuntime rt;
    auto f = field("Roll the dough thin and spread the tomato sauce", 16, 120, 200);
    EXPECT_EQ(f->numLines(), 1); // without word wrap one line runs past the box
    EXPECT_GT(f->textWidth(), 120);
    // Switching word wrap on must lay out the text that is already set, with no further setText.
    f->setWordWrap(true);
    EXPECT_GE(f->numLines(), 3);
    // Lines may use only the room between the two gutters, not the full 120 of the box.
    EXPECT_LE(f->textWidth(), 120 - 2 * TextLayout::kGutter);
    EXPECT_EQ(f->getLineIndexOfChar(0), 0);
    EXPECT_EQ(f->getLineIndexOfChar(f->length() - 1), f->numLines() - 1);
    for (int i = 0; i < f->length(); ++i) {
        auto box = f->getCharBoundaries(i);
        ASSERT_TRUE(box);
        EXPECT_LE(box->right(), 120 - TextLayout::kGutter + 0.01) << "character " << i;
    }
    TextPixels pixels(*f);
    EXPECT_LE(pixels.extent(TextPixels::anyInk).right, 120 - TextLayout::kGutter + 1);
}

TEST(TextLayoutMeasure, CharIndexAtPointFindsTheCharacterWhoseBoxHoldsThePoint) {
    HeadlessRuntime rt;
    auto f = field("ab\ncd", 20);
    // Index 2 is the line break between "b" and "c", so it is left out here and checked below.
    for (int i : {0, 1, 3, 4}) {
        auto box = f->getCharBoundaries(i);
        ASSERT_TRUE(box);
        EXPECT_EQ(f->getCharIndexAtPoint(box->x + box->width / 2, box->y + box->height / 2), i);
    }
    EXPECT_FALSE(f->getCharBoundaries(2)); // the line break has no box
    EXPECT_FALSE(f->getCharBoundaries(5));
    // To the right of a short line the answer is -1, not the nearest character.
    EXPECT_EQ(f->getCharIndexAtPoint(300, 10), -1);
    EXPECT_EQ(f->getLineIndexOfChar(2), 0);
    EXPECT_EQ(f->getLineIndexOfChar(3), 1);
}

struct ScriptCase {
    const char* language;
    const char* text;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.language << " \"" << c.text << '"'; }
};

class ScriptRendering : public ::testing::TestWithParam<ScriptCase> {
protected:
    HeadlessRuntime rt;
};

// Every script of the game's languages shapes with real glyphs from the installed fonts (no boxes) and inks.
TEST_P(ScriptRendering, DrawsRealGlyphs) {
    auto f = field(GetParam().text, 24);
    EXPECT_EQ(f->unknownGlyphsCount(), 0);
    EXPECT_GT(f->textWidth(), 24);
    TextPixels pixels(*f);
    // Counting pixels that are more than half opaque leaves out faint edges, so the letters
    // themselves must have been drawn.
    EXPECT_GT(pixels.count([](uint8_t a, uint8_t, uint8_t, uint8_t) { return a > 128; }), 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScriptRendering,
                         ::testing::Values(ScriptCase{"Arabic", "مرحبا بالعالم"}, ScriptCase{"Thai", "สวัสดีชาวโลก"},
                                           ScriptCase{"Hindi", "नमस्ते दुनिया"}, ScriptCase{"Chinese", "你好，世界"},
                                           ScriptCase{"Japanese", "こんにちは世界、ピザ"},
                                           ScriptCase{"Korean", "안녕하세요 세계"},
                                           ScriptCase{"Russian", "Привет, мир"}, ScriptCase{"Greek", "Γειά σου Κόσμε"},
                                           ScriptCase{"Vietnamese", "Xin chào thế giới, Tiếng Việt"},
                                           ScriptCase{"Turkish", "Merhaba Dünya, ğış İı"},
                                           ScriptCase{"Polish", "Zażółć gęślą jaźń"}),
                         [](const auto& info) { return std::string(info.param.language); });

// The escape takes exactly four hex digits, so the "b" after it is a letter of its own. The code
// point sits between two ordinary letters.
TEST(TextLayoutScripts, UnknownGlyphsAreCounted) {
    HeadlessRuntime rt;
    // A private-use code point no font maps: the count that the language table relies on does see boxes.
    auto f = field("a\uE000b", 24);
    EXPECT_GT(f->unknownGlyphsCount(), 0);
}

TEST(TextLayoutScripts, ArabicRunsRightToLeftInALeftAlignedBox) {
    HeadlessRuntime rt;
    auto f = field("مرحبا", 24, 300);
    // Indices follow reading order, not position on screen, so index 0 is the letter read first.
    auto first = f->getCharBoundaries(0), last = f->getCharBoundaries(f->length() - 1);
    ASSERT_TRUE(first && last);
    EXPECT_GT(first->x, last->x); // the first letter is the rightmost
    // Left alignment is meant literally, also for right-to-left text.
    EXPECT_NEAR(last->x, TextLayout::kGutter, 1.0);
    TextFormat right;
    right.align = TextAlign::Right;
    f->setTextFormat(right);
    EXPECT_NEAR(f->getCharBoundaries(0)->right(), 300 - TextLayout::kGutter, 1.0);
}

TEST(TextLayoutMeasure, AlignmentPlacesLinesInTheBox) {
    HeadlessRuntime rt;
    // A single short line must land in the same place whether or not word wrap is on.
    for (bool wrap : {false, true}) {
        for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            auto f = field("Olive", 20, 300);
            f->setWordWrap(wrap);
            TextFormat format;
            format.align = align;
            f->setTextFormat(format);
            double left = f->getCharBoundaries(0)->x;
            double right = f->getCharBoundaries(4)->right();
            double content = 300 - 2 * TextLayout::kGutter;
            // Center puts half of the unused width before the text: if the text is 100 narrower
            // than the content, it starts 50 after the gutter.
            double expected = align == TextAlign::Left     ? TextLayout::kGutter
                              : align == TextAlign::Center ? TextLayout::kGutter + (content - f->textWidth()) / 2
                                                           : 300 - TextLayout::kGutter - f->textWidth();
            SCOPED_TRACE(testing::Message() << "wrap " << wrap << " align " << textAlignName(align));
            EXPECT_NEAR(left, expected, 0.5);
            EXPECT_NEAR(right - left, f->textWidth(), 0.5);
        }
    }
}

} // namespace
