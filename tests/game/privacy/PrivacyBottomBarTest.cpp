/*
 * Checks the consent bar at the bottom of the stage: its texts and link, its scaling and what its
 * controls do. The fixture registers a recording panel and the bar with the PrivacyPolicy
 * singleton, so a press on the link shows up as a count in the panel, and a press on the button as
 * a cleared flag and an agreement file. The tests call show first, which puts the bar's art on the
 * stage.
 */
#include "privacy/PrivacyBottomBar.h"

#include "GateFixtures.h"
#include "privacy/IPrivacyPanel.h"
#include "privacy/PrivacyFiles.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"

#include <gtest/gtest.h>

using namespace game;
using game::test::GateRun;
using game::test::GateServer;

namespace {

struct RecordingPanel : IPrivacyPanel {
    int shown = 0;
    void show(rt::DisplayObjectContainer&) override { ++shown; }
    void hide() override {}
    void disposeScrolling() override {}
    void disposeLoading() override {}
};

struct PrivacyBottomBarTest : ::testing::Test {
    iotest::TempFolder folder;
    GateServer server;
    // Declared after folder and server because its initialiser uses both, and members are
    // initialised in the order of their declaration.
    GateRun run{folder.path, server};
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<PrivacyBottomBar> bar = rt::make<PrivacyBottomBar>();

    PrivacyBottomBarTest() {
        PrivacyPolicy::INS().setPanel(panel);
        PrivacyPolicy::INS().setBottomBar(bar);
    }
    rt::TextField& txt() { return *bar->art().getChildByNameAs<rt::TextField>("txt"); }
    rt::DisplayObject& btnOk() { return *bar->art().getChildByName("btnOk"); }
};

TEST_F(PrivacyBottomBarTest, EmptyTextsKeepTheDefaultsAndTheLinkWordsAreAColouredBoldLink) {
    bar->show(*run.root, 150, rt::Value(), rt::Value(""), rt::Value(), rt::Value());
    rt::Stage& stage = run.runtime->stage();
    ASSERT_EQ(bar->art().parent(), &stage);
    EXPECT_EQ(bar->message(), PrivacyBottomBar::DEFAULT_MESSAGE);
    EXPECT_EQ(bar->linkWords(), "Learn More");
    // The art shrinks by 680 / 768, about 0.885, so a bar of 150 takes up about 132.8 and its top
    // lies at about 547.2.
    EXPECT_DOUBLE_EQ(bar->art().scaleY(), 680.0 / 768);
    EXPECT_DOUBLE_EQ(bar->art().y(), 680 - 150 * 680.0 / 768);
    auto* holder =
        bar->art().getChildByNameAs<rt::DisplayObjectContainer>("btnOk")->getChildByNameAs<rt::DisplayObjectContainer>(
            "txt");
    EXPECT_EQ(holder->getChildByNameAs<rt::TextField>("txt")->text(), "Okay");

    rt::TextField& field = txt();
    std::string shown = field.text();
    // Line breaks become spaces, so the comparison does not depend on where the field wraps.
    for (char& c : shown)
        if (c == '\n') c = ' ';
    EXPECT_EQ(shown, std::string(PrivacyBottomBar::DEFAULT_MESSAGE) + " Learn More");
    // "Learn More" has 10 characters, so the last 10 of the field are the link.
    int linkStart = field.length() - 10;
    rt::TextFormat link = field.getTextFormat(linkStart, field.length());
    EXPECT_EQ(link.color, PrivacyBottomBar::LINK_COLOR);
    EXPECT_EQ(link.bold, true);
    EXPECT_EQ(link.url, "event:hndShowPrivacy");
    // An unset url and an empty one both count as no link.
    EXPECT_FALSE(field.getTextFormat(0, 5).url.has_value() && !field.getTextFormat(0, 5).url->empty());
    EXPECT_EQ(field.getTextFormat(0, field.length()).size, link.size); // one fitted size for all
    EXPECT_EQ(bar->art().getChildByName("link")->alpha(), 0);
}

TEST_F(PrivacyBottomBarTest, TheLinkCoverAndTheTextLinkOpenThePanelAndOkRecordsTheAgreement) {
    bar->show(*run.root, 150, std::string("We use cookies."), std::string("Read on"));
    EXPECT_EQ(bar->linkWords(), "Read on");
    bar->art().getChildByName("link")->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(panel->shown, 1);
    // A link inside the text arrives as a text event, not as a mouse press, yet leads to the same
    // panel.
    txt().dispatchEvent(rt::TextEvent(rt::TextEvent::LINK, PrivacyBottomBar::LINK_EVENT));
    EXPECT_EQ(panel->shown, 2);

    // Set beforehand, so that the check below proves the press cleared it.
    PrivacyPolicy::INS().show_EUbar = true;
    btnOk().dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(bar->art().parent(), nullptr);
    EXPECT_FALSE(PrivacyPolicy::INS().show_EUbar);
    EXPECT_EQ(PrivacyFiles::read(PrivacyFiles::AGREE_FILE), "1");
}

TEST_F(PrivacyBottomBarTest, ABarShorterThanTheScaledButtonShrinksItKeepingItsProportions) {
    bar->show(*run.root, 150);
    EXPECT_DOUBLE_EQ(btnOk().scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(btnOk().scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(btnOk().y(), 75);

    // The button may stand out a little: a bar of 50 limits it to 60, and both scales drop
    // together.
    bar->setHeight(50);
    EXPECT_DOUBLE_EQ(btnOk().height(), 60);
    EXPECT_DOUBLE_EQ(btnOk().scaleX(), btnOk().scaleY());
    EXPECT_LT(btnOk().scaleY(), 1.5);
    EXPECT_EQ(bar->height(), 50);
}

} // namespace
