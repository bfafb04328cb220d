/*
 * Drives the built banner frame by frame and checks its turning, its impression log, its arrows
 * and its taps. Each test first calls buildGames, which answers the auth request with a campaign
 * and shows the banner; after that the shown index, the texts and the log lines tell what the
 * carousel did. Time moves only when a test advances the run, so turns can be counted in exact
 * frames.
 */
#include "game/publisher/BannerFixture.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using bannertest::BannerTest;
using game::QuilLora;

namespace {

class BannerCarouselTest : public BannerTest {
protected:
    // A horizontal banner of n games, built and shown.
    void buildGames(int n) {
        // The campaign must have arrived before the banner is built from it.
        startWithGames(n);
        build("horizontal", 0, 0, 780, 300, 20, 20, 742, 264);
        // A failed assertion here leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(mc());
    }
    rt::MovieClip* mc() const { return m_display->layout2().bannerMc(); }
    int index() const { return m_display->layout2().iconInxNow(); }
    std::string name() const { return mc()->getChildByNameAs<rt::TextField>("txt")->text(); }
    // The icon in the art's holder, or null.
    game::Frame1* shownIcon() const {
        auto* holder = mc()->getChildByNameAs<rt::DisplayObjectContainer>("icoCont");
        // The holder also contains the art's own "osv" clip, so the icon is found by its type and
        // not by position.
        for (const auto& child : holder->children())
            if (auto* icon = dynamic_cast<game::Frame1*>(child.get())) return icon;
        return nullptr;
    }
    // Runs frames until the shown game changes (at most `limit`); gives the frames it took, or -1.
    int framesToNextStep(int limit = 400) {
        // Compares the index after each frame, so a return of 1 means the very next frame turned.
        // The default 400 frames are over 13 s at 30 frames a second, more than two turns.
        int before = index();
        for (int n = 1; n <= limit; ++n) {
            m_run->advanceFrames(1);
            if (index() != before) return n;
        }
        return -1;
    }
    // The pair is campaign_id, underscore, game_id: game 0 of the fixture's campaign is 1_20. The
    // log is never cleared between builds, so counts add up.
    int impressions(const std::string& pair) { return logCount("[banner Impression GAME_ID]:" + pair); }
    void pressArrow(const char* name) {
        rt::Rectangle box = mc()->getChildByName(name)->getBounds(&m_run->stage());
        m_run->press(box.x + box.width / 2, box.y + box.height / 2);
        m_run->release(box.x + box.width / 2, box.y + box.height / 2);
    }
};

TEST_F(BannerCarouselTest, TurnsEveryFiveSecondsThroughEveryGameReportingEachOncePerBuild) {
    buildGames(5);
    EXPECT_EQ(name(), "GAME 0");
    // This turn is not timed; it gives the loop a starting mark, so each later count covers one
    // whole interval.
    ASSERT_NE(framesToNextStep(), -1);
    // The expected games are 2, 3, 4, 0, 1, which takes in the wrap after the last one.
    for (int k = 2; k <= 6; ++k) {
        // 5 s at 30 frames a second, to within the frame the count crosses 5 in.
        int frames = framesToNextStep();
        EXPECT_GE(frames, 150) << k;
        EXPECT_LE(frames, 151) << k;
        int game = k % 5;
        EXPECT_EQ(index(), game);
        EXPECT_EQ(name(), "GAME " + std::to_string(game));
        // Only the first three games of a campaign have icons.
        game::Frame1* icon = shownIcon();
        if (game < 3) {
            ASSERT_TRUE(icon) << game;
            EXPECT_EQ(icon->game_id(), std::to_string(20 + game));
        } else {
            EXPECT_FALSE(icon) << game;
        }
    }
    // Games 0 and 1 have been shown twice by now and must still count once.
    for (const char* pair : {"1_20", "2_21", "3_22", "4_23", "5_24"})
        EXPECT_EQ(impressions(pair), 1) << pair;

    // A new build reports them again.
    m_service.answer("campaign/view", bannertest::campaign(5));
    QuilLora::getCampaign();
    // Waits for the new campaign to be loaded, since the build below takes its games from it.
    ASSERT_TRUE(waitFor([] { return !QuilLora::dataNextLoaded().isNone(); }));
    build("horizontal", 0, 0, 780, 300, 20, 20, 742, 264);
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(impressions("1_20"), 2);
}

TEST_F(BannerCarouselTest, AnArrowHoldsTheTurnForFiveSecondsAndKeepsTheCount) {
    buildGames(3);
    ASSERT_NE(framesToNextStep(), -1);
    // 90 frames are 3 s, so about 2 s of the turn remain when the arrows are pressed.
    m_run->advanceFrames(90);
    double counted = m_display->layout2().carousel().time();
    pressArrow("btnRight");
    EXPECT_EQ(index(), 2);
    pressArrow("btnLeft");
    EXPECT_EQ(index(), 1);
    pressArrow("btnLeft");
    EXPECT_EQ(index(), 0);
    pressArrow("btnLeft");
    EXPECT_EQ(index(), 2) << "below the first game comes the last";
    // Four presses in a row still give 5: each sets the hold anew rather than adding to it.
    EXPECT_EQ(m_display->layout2().carousel().pause(), 5);
    EXPECT_EQ(m_display->layout2().carousel().time(), counted);
    m_run->advanceFrames(150);
    EXPECT_EQ(index(), 2);
    // The count goes on from about 3 s: the next turn comes in about 2 s, not 5.
    int frames = framesToNextStep();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 70);
    EXPECT_EQ(index(), 0);
}

TEST_F(BannerCarouselTest, StandsStillInTheBackgroundAndOffTheStage) {
    buildGames(3);
    m_run->deactivate();
    EXPECT_EQ(framesToNextStep(400), -1);
    m_run->activate();
    // 200 frames cover a full 5 s turn, whatever part of the count was already done.
    EXPECT_NE(framesToNextStep(200), -1);
    m_run->stage().removeChild(m_root.get());
    EXPECT_EQ(framesToNextStep(400), -1);
}

TEST_F(BannerCarouselTest, ATapAnnouncesTheClickThenReportsItAndOpensTheStore) {
    buildGames(3);
    std::vector<std::string> order;
    QuilLora::DISPACHER().addEventListener(QuilLora::BANNER_CLICKED, [&](rt::Event&) {
        // Notes how many store pages were open when the event came; 0 proves that listeners run
        // before the store opens.
        order.push_back("clicked, store pages opened: " + std::to_string(m_opened.size()));
    });
    game::Frame1* icon = shownIcon();
    ASSERT_TRUE(icon);
    icon->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_UP));
    EXPECT_EQ(order, std::vector<std::string>{"clicked, store pages opened: 0"});
    EXPECT_EQ(m_opened, std::vector<std::string>{"market://details?id=g0"});
    // The click report goes out as a request of its own, so the test waits for it to reach the
    // service.
    ASSERT_TRUE(waitForRequests("sendData/click", 1));
    publishertest::SeenRequest click = m_service.requests("sendData/click")[0];
    EXPECT_EQ(click.method, "POST");
    // Game 0 has game_id 20 and campaign_id 1, sent as creative_id; 77 comes from the auth answer
    // and ad-1 from the consent call.
    EXPECT_EQ(click.body, "id_game=20&device_id=ad-1&creative_id=1&master_id=77");
}

} // namespace
