/*
 * Checks how LocalizationQuil writes localized text into a field: it lowers the font size until
 * the text fits, breaks lines, centres the text vertically and rewrites fields when the language
 * changes. The tests build fields through the fixture, call writeInArea, claclLen or locText, and
 * compare the resulting size, text and position with largestFittingSize and centredY. They depend
 * on state kept between calls: the current language, and the size, centre and alignment a field
 * had at its first write.
 */
#include "localization/LocalizationQuil.h"

#include "game/localization/LocFixture.h"

#include "runtime/display/TextField.h"
#include "runtime/io/LocalStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace game;
using game::test::largestFittingSize;
using game::test::makeField;

namespace {

// A localization with five small languages of its own: EN, DE, SV, FR, PL, in that order.
class LocalizationQuilTest : public ::testing::Test {
protected:
    // Languages are chosen by index, so the order of the rows matters: tests below count on 2
    // being SV, for instance. Ending on index 0 makes a test start in EN.
    LocalizationQuilTest() : m_run(m_folder.dir()) {
        const char* rows[][3] = {{"EN", "More Games", "New"},
                                 {"DE", "Mehr Spiele", "Neu"},
                                 {"SV", "Fler spel", "Nytt"},
                                 {"FR", "Plus de jeux", "Nouveau"},
                                 {"PL", "Więcej gier", "Nowość"}};
        for (const auto& row : rows)
            m_loc.addLanguage(test::langFile({std::string("MORE=") + row[1], std::string("NEW=") + row[2]}), row[0],
                              row[0], row[0]);
        m_loc.changeLang(0);
    }
    std::shared_ptr<rt::TextField> field(double width, double height, double size, double y = 100) {
        return makeField(m_run.runtime, width, height, size, y);
    }
    static int sizeOf(const rt::TextField& field) { return static_cast<int>(*field.getTextFormat().size); }
    // With centre 120 and a text height of 30 this gives -2 + 120 - 15 = 103. The ratio scales the
    // height for fields squeezed with scaleX.
    static double centredY(const rt::TextField& field, double centre, double ratio = 1) {
        return -2 + centre - field.textHeight() * ratio / 2;
    }

    // Must stay ahead of m_run, which takes the folder's directory when constructed. Destruction
    // runs in reverse, so the localization goes first and the folder last.
    rt::test::ArtFolder m_folder;
    test::LocRun m_run;
    LocalizationQuil m_loc;
};

TEST_F(LocalizationQuilTest, WriteInAreaShrinksUntilTheTextFitsAndCentresTheField) {
    struct Case {
        const char* text;
        double width, height, size;
    };
    const Case cases[] = {
        {"Installieren", 100, 40, 30}, // shrinks for the width
        {"Ny", 200, 60, 20},           // fits at the first size tried, one below size + 1
        {"Hi", 300, 20, 40},           // shrinks for the height
    };
    for (const Case& c : cases) {
        auto f = field(c.width, c.height, c.size, 100);
        m_loc.writeInArea(f, c.text);
        int expected = largestFittingSize(c.text, static_cast<int>(c.size) + 1, static_cast<int>(c.width),
                                          static_cast<int>(c.height));
        EXPECT_EQ(sizeOf(*f), expected) << c.text;
        EXPECT_EQ(f->text(), c.text);
        EXPECT_TRUE(f->getTextFormat().bold.value_or(false));
        // A fit needs 5 to spare: a field 100 wide takes text of at most 95.
        EXPECT_LE(f->textWidth() + 5, c.width) << c.text;
        // The centre comes from the box, not from the text: y 100 and height 40 give 120.
        EXPECT_DOUBLE_EQ(f->y(), centredY(*f, 100 + c.height / 2)) << c.text;
    }
}

TEST_F(LocalizationQuilTest, AWordThatNeverFitsStopsAfterAHundredSizes) {
    auto f = field(4, 40, 30);
    m_loc.writeInArea(f, "Installieren");
    // A width of 4 is below the 5 a fit needs to spare, so no size can pass. The search goes down
    // from 31 and is ended by its step limit, at -69.
    EXPECT_EQ(sizeOf(*f), 31 - 100);
    EXPECT_EQ(f->text(), "Installieren"); // the last pass leaves it unbroken
}

TEST_F(LocalizationQuilTest, MoreLinesBreakAtSpacesAndKeepEveryWord) {
    auto f = field(120, 90, 30);
    m_loc.writeInArea(f, "mehr spiele jetzt", 2);
    EXPECT_LE(f->numLines(), 2);
    EXPECT_NE(f->text().find('\n'), std::string::npos);
    std::string joined = f->text();
    // Turning the breaks back into spaces must give the input again, which shows that a break
    // replaces a space and that no letter is lost.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, "mehr spiele jetzt");
    EXPECT_LE(f->textWidth() + 5, 120);
    EXPECT_LE(f->textHeight() + 5, 90);
    EXPECT_LT(sizeOf(*f), 30);
}

TEST_F(LocalizationQuilTest, EachLanguageChangesTheFittedSizeByItsOwnAmount) {
    struct Case {
        size_t language;
        int change;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, -2}, {3, -1}, {4, -1}};
    // Fitted once, because the language's change is added to the fitted size, not to the starting
    // one. A fit of 14 would be written as 12 in SV.
    int fitted = largestFittingSize("Installieren", 31, 100, 40);
    for (const Case& c : cases) {
        m_loc.changeLang(c.language);
        EXPECT_EQ(m_loc.sizeAdditive(), c.change);
        // A new field for each language, since one already written would bring its remembered size
        // and centre along.
        auto f = field(100, 40, 30);
        m_loc.writeInArea(f, "Installieren");
        EXPECT_EQ(sizeOf(*f), fitted + c.change) << m_loc.langNow()->short_;
    }
}

TEST_F(LocalizationQuilTest, FieldsSqueezedToThreeQuartersOrFourFifthsAreMeasuredWider) {
    struct Case {
        double scaleX;
        double widthFactor;
    };
    // The factor belongs to these two scales and is no threshold: 0.7 is narrower still, yet is
    // measured at its plain width.
    const Case cases[] = {{1, 1}, {0.8, 1.1}, {0.75, 1.1}, {0.7, 1}};
    for (const Case& c : cases) {
        auto f = field(150, 40, 30);
        f->setScaleX(c.scaleX);
        m_loc.writeInArea(f, "Installieren");
        // The room is the scaled width cut to a whole number: 150 * 0.75 = 112.5 becomes 112.
        int width = static_cast<int>(150 * c.scaleX);
        EXPECT_EQ(sizeOf(*f), largestFittingSize("Installieren", 31, width, 40, c.widthFactor)) << c.scaleX;
        // The horizontal scale also shrinks the height used for centring: at 0.8 a text 30 high
        // counts as 24, so y is -2 + 120 - 12 = 106.
        EXPECT_DOUBLE_EQ(f->y(), centredY(*f, 120, c.scaleX)) << c.scaleX;
    }
}

TEST_F(LocalizationQuilTest, LaterWritesStartAgainFromTheRememberedSizeAndCentre) {
    auto f = field(100, 40, 30, 100);
    m_loc.writeInArea(f, "Installieren");
    // Makes sure the first write really shrank the text; otherwise the second could not show that
    // the search starts again from the authored size.
    ASSERT_LT(sizeOf(*f), 29);
    // The banner's next name: a short one gets the first size tried again, centred on the first centre line.
    f->setY(500);
    m_loc.writeInArea(f, "Ny");
    EXPECT_EQ(sizeOf(*f), largestFittingSize("Ny", 31, 100, 40));
    EXPECT_DOUBLE_EQ(f->y(), centredY(*f, 120));
}

TEST_F(LocalizationQuilTest, ClaclLenBreaksAtTheLastSpaceOrInsideAWord) {
    struct Case {
        const char* text;
        const char* widest; // the widest text that still fits: the field is as wide as it
        int lines;
        const char* broken;
    };
    // A break at a space counts plain lines, while one inside a word returns 1000 more: "abc\nef"
    // has two lines and gives 1002. A caller comparing the result with a small line limit
    // therefore sees such a break as too long.
    const Case cases[] = {
        {"aaa bbb ccc", "aaa bbb ", 2, "aaa bbb\nccc"},
        {"aa aa aa", "aa ", 3, "aa\naa\naa"},
        {"abcdef", "abc", 1002, "abc\nef"}, // the overflowing letter becomes the break
        {"fits", "fits", 1, "fits"},
    };
    rt::TextFormat format;
    format.size = 20;
    format.bold = true;
    for (const Case& c : cases) {
        // The probe carries the same bold format that claclLen is given, so the width it measures
        // is the one that decides the break.
        auto probe = field(1000, 40, 20);
        probe->setText(c.widest);
        probe->setTextFormat(format);
        auto f = field(static_cast<int>(probe->textWidth()), 40, 20);
        f->setText(c.text);
        EXPECT_EQ(m_loc.claclLen(*f, format), c.lines) << c.text;
        EXPECT_EQ(f->text(), c.broken) << c.text;
    }
}

TEST_F(LocalizationQuilTest, LocTextWritesTheKeysTextAndRewritesItOnAChangeOfLanguage) {
    auto f = field(300, 40, 20, 101);
    int changes = 0;
    // Set after the fixture's own changeLang(0), so only the two changes made below are counted.
    m_loc.changeLangEvent = [&] { ++changes; };
    m_loc.locText(f, "MORE", 3, true, LocalizationQuil::CASE_UP);
    EXPECT_EQ(f->text(), "MORE GAMES");
    EXPECT_EQ(sizeOf(*f), 21);                   // one above the field's size, which fits
    EXPECT_DOUBLE_EQ(f->y(), centredY(*f, 121)); // 101 + 20 cut to a whole number
    // Moves the field away, so the next position check passes only if the rewrite uses the
    // remembered centre.
    f->setY(0);

    m_loc.changeLang(1);
    EXPECT_EQ(f->text(), "MEHR SPIELE");
    EXPECT_EQ(sizeOf(*f), 21); // from the remembered size, not from the size written last
    EXPECT_DOUBLE_EQ(f->y(), centredY(*f, 121));
    m_loc.changeLang(2);
    EXPECT_EQ(f->text(), "FLER SPEL");
    // The remembered start gives 21 again, and SV takes 2 off.
    EXPECT_EQ(sizeOf(*f), 19);
    EXPECT_EQ(changes, 2);
    // The choice is stored by the language's short name rather than its index, and the last change
    // wins.
    EXPECT_EQ(rt::LocalStore::getLocal("localization")->data()["loc"].toText(), "SV");
}

TEST_F(LocalizationQuilTest, AMissingKeyShowsItsNameBetweenExclamationMarks) {
    auto f = field(400, 40, 20);
    m_loc.locText(f, "IDS_NOWHERE", 1, true, LocalizationQuil::CASE_UP_FIRST);
    EXPECT_EQ(f->text(), "!!!IDS_NOWHERE!!!");
    EXPECT_TRUE(m_run.runtime.log().contains("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: IDS_NOWHERE"));
}

} // namespace

namespace {

// A field meant to start its lines at one edge starts them at the other in a right-to-left language, and is back
// as authored when the language changes again; centred fields stay centred. The direction is the language's own
// script, read from its name.
TEST_F(LocalizationQuilTest, RightToLeftLanguagesMirrorTheAuthoredAlignment) {
    m_loc.addLanguage(test::langFile({"MORE=المزيد من الألعاب", "NEW=جديد"}), "ar", "AR", "العربية");
    m_loc.addLanguage(test::langFile({"MORE=עוד משחקים", "NEW=חדש"}), "he", "HE", "עברית");
    struct Case {
        rt::TextAlign authored;
        rt::TextAlign rightToLeft;
    };
    const Case cases[] = {{rt::TextAlign::Left, rt::TextAlign::Right},
                          {rt::TextAlign::Right, rt::TextAlign::Left},
                          {rt::TextAlign::Center, rt::TextAlign::Center}};
    for (const Case& c : cases) {
        auto f = field(400, 60, 20);
        rt::TextFormat format = f->defaultTextFormat();
        format.align = c.authored;
        // The alignment has to be in place before locText first writes the field, as that is the
        // state later changes mirror and restore.
        f->setDefaultTextFormat(format);
        m_loc.changeLang(0);
        m_loc.locText(f, "MORE");
        EXPECT_EQ(f->getTextFormat().align, c.authored);
        // Picks the two languages just added, one after the other. Going from one right-to-left
        // language to the next must not mirror again: Left becomes Right and stays Right, where a
        // flip on each change would bring Left back.
        for (size_t rtl : {m_loc.languages().size() - 2, m_loc.languages().size() - 1}) {
            m_loc.changeLang(rtl);
            EXPECT_TRUE(m_loc.rightToLeft()) << m_loc.language();
            EXPECT_EQ(f->getTextFormat().align, c.rightToLeft) << m_loc.language();
        }
        m_loc.changeLang(1);
        EXPECT_FALSE(m_loc.rightToLeft());
        EXPECT_EQ(f->getTextFormat().align, c.authored) << "back as authored";
    }
}

} // namespace
