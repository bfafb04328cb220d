/*
 * Checks the privacy panel from its first download to its closing button: which texts it shows and
 * stores, how it retries, and how it scrolls and masks its field. Making the panel in startRun
 * starts the first download, so a test that needs a certain first answer sets it before. The
 * folder and the server outlive a run, so a second startRun sees what the first one stored.
 * Retries are counted in frame ticks while requests move by polling, which is why the tests drive
 * the two separately.
 */
#include "privacy/PrivacyPanel.h"

#include "GateFixtures.h"
#include "privacy/PrivacyFiles.h"

#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::GateRun;
using game::test::GateServer;

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct PrivacyPanelTest : ::testing::Test {
    iotest::TempFolder folder;
    GateServer server;
    // The run and the panel are declared last and so destroyed first, while the folder and the
    // server they use still exist.
    std::unique_ptr<GateRun> run;
    std::shared_ptr<PrivacyPanel> panel;

    void startRun() {
        // The panel goes before its run. Without the second reset, the assignment would build the
        // new run while the old one still exists.
        panel.reset();
        run.reset();
        run = std::make_unique<GateRun>(folder.path, server);
        panel = PrivacyPanel::make();
    }
    // Drives the run until the panel's download has been answered.
    bool answered() {
        return run->runUntil([&] { return !panel->loading(); });
    }
    // Polls the network for a moment without frame ticks, so that a request that was sent reaches the server.
    void settle() {
        for (int i = 0; i < 10; ++i)
            rt::HttpClient::current().poll(5);
    }
};

TEST_F(PrivacyPanelTest, TextsUnderThreeThousandCharactersShowTheMessageAndAreNotStored) {
    struct Case {
        std::string text;
        bool shown;
    };
    // Both sides of the limit are tried with one-byte and two-byte characters; a check of the byte
    // length would wrongly accept the third row.
    const Case cases[] = {
        {std::string(2999, 'a'), false},
        {std::string(3000, 'a'), true},
        {repeated("\xC3\xA9", 2999), false}, // 5998 bytes, but 2999 characters
        {repeated("\xC3\xA9", 3000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        // Otherwise the text stored by the second row would be on the panel at once in the third,
        // instead of the message.
        std::filesystem::remove_all(folder.path / "app");
        server.setPrivacyText(c.text);
        startRun();
        EXPECT_EQ(panel->field().text(), PrivacyPanel::TXT_PLEASE_CONNECT); // nothing stored yet
        ASSERT_TRUE(answered());
        std::optional<std::string> stored = PrivacyFiles::read(PrivacyFiles::POLICY_FILE);
        ASSERT_TRUE(stored.has_value());
        if (c.shown) {
            EXPECT_EQ(panel->field().text(), c.text);
            EXPECT_EQ(panel->field().y(), -340);
            EXPECT_EQ(*stored, panel->field().htmlText());
            // The lowest scroll position puts the end of the text at 400, the lower edge of its
            // frame: a field 1000 high would stop at -600.
            EXPECT_DOUBLE_EQ(panel->bottomPosition(), 400 - panel->field().height());
        } else {
            EXPECT_EQ(panel->field().text(), PrivacyPanel::TXT_PLEASE_CONNECT);
            EXPECT_EQ(panel->field().y(), 0);
            // A text that is too short leaves an empty file, not a missing one.
            EXPECT_EQ(*stored, "");
        }
    }
}

TEST_F(PrivacyPanelTest, WithoutATextItRetriesEvery240TicksAtMostFiveTimes) {
    startRun(); // the countdown starts here: no tick has passed yet
    ASSERT_TRUE(server.sawPrivacyRequests(1));
    // With 240 ticks between retries, 239 must leave the count as it was and the next one must
    // raise it. After five retries the server has seen six requests.
    for (int retry = 1; retry <= PrivacyPanel::CALL_TRY_MAX; ++retry) {
        SCOPED_TRACE(retry);
        run->runtime->advanceFrames(PrivacyPanel::CALL_TRY_EVERY_SEC - 1);
        // Gives a request sent too early time to reach the server; without it the count below
        // could pass by mistake.
        settle();
        EXPECT_EQ(server.privacyRequests(), retry);
        run->runtime->advanceFrames(1);
        EXPECT_EQ(panel->retries(), retry);
        ASSERT_TRUE(server.sawPrivacyRequests(retry + 1));
    }
    ASSERT_TRUE(answered());
    EXPECT_TRUE(
        run->runtime->log().contains("[errorPrivacyLoad]:GET " + PrivacyPanel::textUrl() + " (HTTP status 404)"));
    // Three more full intervals show that the retries have ended and are not just late.
    run->runtime->advanceFrames(3 * PrivacyPanel::CALL_TRY_EVERY_SEC);
    settle();
    EXPECT_EQ(server.privacyRequests(), 1 + PrivacyPanel::CALL_TRY_MAX);
    EXPECT_EQ(panel->retries(), PrivacyPanel::CALL_TRY_MAX);
    EXPECT_EQ(panel->field().text(), PrivacyPanel::TXT_PLEASE_CONNECT);
}

TEST_F(PrivacyPanelTest, ARetryThatBringsTheTextStopsTheRetriesAndTheNextRunShowsTheStoredCopy) {
    startRun();
    // The first request must have reached the server before the text is set; otherwise it could
    // bring the text itself and no retry would be needed.
    ASSERT_TRUE(server.sawPrivacyRequests(1));
    const std::string text =
        "<html><body><p>Rules</p>" + std::string(3000, 'r') + "<a href=\"javascript:steal()\">bad</a></body></html>";
    server.setPrivacyText(text);
    run->runtime->advanceFrames(PrivacyPanel::CALL_TRY_EVERY_SEC);
    EXPECT_EQ(panel->retries(), 1);
    ASSERT_TRUE(server.sawPrivacyRequests(2));
    ASSERT_TRUE(answered());
    EXPECT_EQ(panel->field().text(), "Rules\n" + std::string(3000, 'r') + "bad");
    EXPECT_EQ(panel->field().htmlText().find("javascript"), std::string::npos);
    run->runtime->advanceFrames(2 * PrivacyPanel::CALL_TRY_EVERY_SEC);
    settle();
    EXPECT_EQ(server.privacyRequests(), 2);

    // The server fails from here on, so whatever the second run shows comes from the stored file.
    server.setPrivacyText("", 500);
    startRun();
    EXPECT_EQ(panel->field().text(), "Rules\n" + std::string(3000, 'r') + "bad"); // before any answer
    ASSERT_TRUE(answered());
    EXPECT_EQ(panel->field().text(), "Rules\n" + std::string(3000, 'r') + "bad"); // a failure keeps it
}

TEST_F(PrivacyPanelTest, TheShownPanelScrollsByDraggingWithinItsRangeAndClosesOnItsButton) {
    // 200 lines of 28 characters make 5600, above the limit of 3000.
    server.setPrivacyText("<body>" + repeated("A line of the privacy rules.<br>", 200) + "</body>");
    startRun();
    ASSERT_TRUE(answered());
    panel->show(*run->root);
    rt::Stage& stage = run->runtime->stage();
    ASSERT_EQ(panel->art().parent(), &stage);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), &panel->art());
    EXPECT_DOUBLE_EQ(panel->art().scaleY(), 680.0 / 768);
    EXPECT_EQ(panel->art().x(), 512);
    rt::DisplayObject* thumb = panel->art().getChildByName("btnScroll");
    EXPECT_DOUBLE_EQ(thumb->y(), -260);

    // A pull of 200 upwards takes the text from -340 to somewhere between -540 and -430, while the
    // thumb moves the other way.
    run->runtime->drag({{512, 400}, {512, 300}, {512, 200}});
    run->runtime->advanceFrames(1);
    EXPECT_LT(panel->field().y(), -340 - 90); // followed the pointer up
    EXPECT_GE(panel->field().y(), -340 - 200);
    EXPECT_GT(thumb->y(), -260);
    // The pull of 500 downwards is longer than the way back, so the limit has to stop the text.
    run->runtime->drag({{512, 100}, {512, 600}, {512, 600}});
    run->runtime->advanceFrames(1);
    EXPECT_DOUBLE_EQ(panel->field().y(), -340); // never above its top position

    // The art is moved and scaled, so the button's origin has to be converted to stage coordinates
    // for the click.
    rt::Point close = panel->art().getChildByName("btnClose")->localToGlobal({0, 0});
    run->runtime->click(close.x, close.y);
    EXPECT_EQ(panel->art().parent(), nullptr);
}

} // namespace

// A text nested deeper than the markup reader goes shows next to nothing: the good copy kept from before stays on
// the panel and in the file.
TEST_F(PrivacyPanelTest, AnUnreadableTextKeepsTheGoodStoredCopy) {
    const std::string good = std::string(3000, 'g');
    server.setPrivacyText(good);
    startRun();
    ASSERT_TRUE(answered());
    ASSERT_EQ(panel->field().text(), good);

    // The 4000 characters exceed the limit of 3000, so the length alone would not keep this text
    // out.
    server.setPrivacyText("<html><body>" + repeated("<b>", 400) + std::string(4000, 'x') + "</body></html>");
    startRun();
    ASSERT_TRUE(answered());
    EXPECT_EQ(panel->field().text(), good);
    std::optional<std::string> stored = PrivacyFiles::read(PrivacyFiles::POLICY_FILE);
    ASSERT_TRUE(stored.has_value());
    // The file holds markup, so the good text is searched for inside it instead of being compared
    // whole.
    EXPECT_NE(stored->find(good), std::string::npos);
}

// Art whose text field has no mask of its own gets one over the text area, so scrolled text stays in its frame.
TEST_F(PrivacyPanelTest, TheTextIsMaskedToItsFrame) {
    startRun();
    auto art = rt::make<rt::MovieClip>();
    auto txt = rt::make<rt::TextField>();
    txt->setName("txt");
    txt->setX(-360);
    txt->setWidth(680);
    art->addChild(txt);
    auto masked = PrivacyPanel::make(art);
    ASSERT_NE(txt->mask(), nullptr);
    // Measured in the art's coordinates: x and width come from the field, and -340 plus 740 ends
    // at 400, the edge that bottomPosition uses.
    const rt::Rectangle frame = txt->mask()->getBounds(art.get());
    EXPECT_DOUBLE_EQ(frame.x, -360);
    EXPECT_DOUBLE_EQ(frame.width, 680);
    EXPECT_DOUBLE_EQ(frame.y, -340);
    EXPECT_DOUBLE_EQ(frame.height, 740);
    EXPECT_NE(panel->field().mask(), nullptr) << "the drawn panel is masked the same way";
}
