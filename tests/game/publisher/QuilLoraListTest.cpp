/*
 * Covers what happens to the more-games list and the banner campaigns after the auth request. The
 * list gate decides whether showing the screen may ask for the list: it holds requests back for
 * the first 1.5 seconds and closes for good once a list has been answered, by auth or by its own
 * route. Campaigns wait in a single place until a show builds them after a short delay, and each
 * show asks for the next one.
 */
#include "game/publisher/PublisherFixture.h"

#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

using game::QuilLora;
using publishertest::PublisherTest;

namespace {

constexpr const char* kAuth = "getAuth/index";
constexpr const char* kList = "campaign/viewMoreapps";
constexpr const char* kCampaign = "campaign/view";
constexpr const char* kImpression = "sendData/moreappsImpression";

const char* kListWithGames = R"({"total":1,"games":[{"campaign_id":8,"id_game":31,"title":"Eight"}]})";
const char* kCampaignOf = R"({"total":%d,"games":[%s]})";

// Makes an answer whose total matches its entries: campaign(2) holds the games 40 and 41. The text
// is cut at 2047 characters, ample for the four games used at most here, but a few dozen entries
// would no longer give valid JSON.
std::string campaign(int games) {
    std::string entries;
    for (int i = 0; i < games; ++i) {
        if (i) entries += ",";
        entries += R"({"game_id":)" + std::to_string(40 + i) + R"(,"campaign_id":9,"icon":"i.png","name":"G"})";
    }
    char text[2048];
    std::snprintf(text, sizeof text, kCampaignOf, games, entries.c_str());
    return text;
}

class QuilLoraListTest : public PublisherTest {
protected:
    // The base constructor has already made the run by the time the clip is created.
    QuilLoraListTest() { m_clip = rt::make<rt::Sprite>(); }
    void showScreen() { QuilLora::showMoreGamesApp(*m_clip); }
    void showBanner() { QuilLora::show("vertical", 0, 0, 300, 780, m_clip, 18, 28, 264, 742, 242); }

    std::shared_ptr<rt::Sprite> m_clip;
};

TEST_F(QuilLoraListTest, ScreenEnabledByTheAuthAnswerOpensAndReportsTheImpression) {
    m_service.answer(
        kAuth, R"({"success":true,"master_id":3,"moreapps":{"total":1,"games":[{"campaign_id":5,"id_game":11}]}})");
    startAnswered();
    showScreen();
    EXPECT_EQ(m_screen->shows, 1);
    ASSERT_TRUE(waitForRequests(kImpression, 1));
    EXPECT_EQ(m_service.requests(kImpression)[0].param("id_campaigns"), "5_11");
}

TEST_F(QuilLoraListTest, AuthAnswerWithNoGamesDisablesTheScreen) {
    QuilLora::setMoreGamesAppFactory([this](const std::string& key, game::IMoreGamesApp::ClickFunction click) {
        QuilLora::setMoreGamesEnable(true); // the cached list of an earlier run
        m_screen = std::make_shared<publishertest::FakeMoreGamesApp>(key, std::move(click));
        // The double sends the dismissed event only if it was visible, so the single event
        // expected below depends on this.
        m_screen->visible = true;
        return m_screen;
    });
    m_service.answer(kAuth, R"({"success":true,"master_id":3,"moreapps":{"total":0,"games":[]}})");
    std::vector<std::string> events;
    QuilLora::DISPACHER().addEventListener(QuilLora::MOREAPPS_DISMISSED,
                                           [&](rt::Event& e) { events.push_back(e.type()); });
    startAnswered();
    EXPECT_FALSE(QuilLora::moreGamesEnable());
    EXPECT_FALSE(m_screen->visible);
    EXPECT_EQ(events.size(), 1u);

    // Two shows with more than 1.5 seconds between them would pass the gate's timer, so the
    // missing list request shows that the auth answer closed it.
    showScreen();
    advance(2000);
    showScreen();
    advance(300);
    EXPECT_EQ(m_screen->shows, 0);
    EXPECT_EQ(m_service.count(kImpression), 0u);
    EXPECT_EQ(m_service.count(kList), 0u); // the auth answer counts as the list
}

TEST_F(QuilLoraListTest, ListIsAskedForOnlyThroughItsGate) {
    // A refused key leaves the list gate to its timer.
    m_service.answer(kAuth, R"({"success":false})");
    m_service.answer(kList, kListWithGames);
    start();
    showScreen(); // within 1.5 s of the start
    ASSERT_TRUE(waitFor([] { return QuilLora::authGate() == 1; }));
    // The timer opens the gate between the shows at about 1000 ms, where it still reads -1, and at
    // about 1600 ms. Of the two shows made then, only the first sends a request, and after the
    // answer a further two seconds do not open the gate again.
    advance(1000);
    showScreen();
    EXPECT_EQ(QuilLora::listGate(), -1);
    advance(600);
    showScreen();
    showScreen();
    ASSERT_TRUE(waitForRequests(kList, 1));
    ASSERT_TRUE(waitFor([] { return QuilLora::listGate() == 1; }));
    advance(2000);
    showScreen();
    advance(300);
    ASSERT_EQ(m_service.count(kList), 1u);

    publishertest::SeenRequest list = m_service.requests(kList)[0];
    EXPECT_EQ(list.keys(), (std::vector<std::string>{"r", "key", "installed_games"}));
    EXPECT_EQ(list.param("key"), kKey);
    EXPECT_EQ(list.param("installed_games"), "null");
    EXPECT_EQ(QuilLora::moreGamesAppList(), "8_31");
    ASSERT_EQ(m_screen->lists.size(), 1u);
    EXPECT_EQ(m_screen->lists[0]["games"][0]["id_game"], 31);
    // The list answer does not enable the screen: only the auth answer does.
    EXPECT_FALSE(QuilLora::moreGamesEnable());
    EXPECT_EQ(m_screen->shows, 0);
}

TEST_F(QuilLoraListTest, ListAnswerWithoutGamesEndsItsHandlingAndClosesTheGate) {
    m_service.answer(kAuth, R"({"success":false})");
    m_service.answer(kList, R"({"total":0})");
    startAnswered();
    advance(1600);
    showScreen();
    ASSERT_TRUE(waitFor([] { return QuilLora::listGate() == 1; }));
    EXPECT_TRUE(m_run->log().contains(R"(QuilLora.getMoreApps: {"total":0})"));
    EXPECT_TRUE(m_screen->lists.empty());
    // This outlasts the 1.5 second timer once more, so an answer without games must close the gate
    // just as firmly as one with games.
    advance(1600);
    showScreen();
    advance(300);
    EXPECT_EQ(m_service.count(kList), 1u);
}

TEST_F(QuilLoraListTest, CampaignAnswersWithGamesBecomeTheWaitingCampaign) {
    QuilLora::getCampaign();
    advance(300);
    EXPECT_EQ(m_service.count(kCampaign), 0u); // nothing before the start

    m_service.answer(kAuth, R"({"success":true,"moreapps":{"total":0}})");
    m_service.answer(kCampaign, campaign(3));
    startAnswered();
    QuilLora::getCampaign();
    ASSERT_TRUE(waitFor([] { return QuilLora::dataNextLoaded().isMap(); }));
    EXPECT_EQ(QuilLora::dataNextLoaded().asMap().at("games").asList().size(), 3u);
    ASSERT_EQ(m_banner->iconCampaigns.size(), 1u);
    publishertest::SeenRequest request = m_service.requests(kCampaign)[0];
    EXPECT_EQ(request.keys(), (std::vector<std::string>{"r", "key", "installed_games"}));

    m_service.answer(kCampaign, R"({"total":0})");
    QuilLora::getCampaign();
    // An answer without games leaves the waiting campaign as it was, so its log line is the only
    // sign that it has been handled.
    ASSERT_TRUE(waitFor([this] { return m_run->log().contains(R"(QuilLora.getCampaign: {"total":0})"); }));
    EXPECT_EQ(QuilLora::dataNextLoaded().asMap().at("games").asList().size(), 3u);
    EXPECT_EQ(m_banner->iconCampaigns.size(), 1u);
}

TEST_F(QuilLoraListTest, ShowBuildsTheWaitingCampaignAfterItsDelayAndFetchesTheNext) {
    // The auth answer carries two games and the campaign route four, so the number of games in a
    // construction tells which campaign was built.
    m_service.answer(kAuth, R"({"success":true,"moreapps":{"total":0},"banners":)" + campaign(2) + "}");
    m_service.answer(kCampaign, campaign(4));
    startAnswered();

    showBanner();
    advance(50);
    EXPECT_TRUE(m_banner->constructed.empty());
    advance(100);
    ASSERT_EQ(m_banner->constructed.size(), 1u);
    EXPECT_EQ(m_banner->constructed[0]["games"].size(), 2u);
    EXPECT_EQ(m_banner->lastParams.type, "vertical");
    EXPECT_EQ(m_banner->lastParams.cont_height, 742);
    ASSERT_TRUE(waitFor([] { return QuilLora::dataNextLoaded().isMap(); }));

    // The next show takes down the banner, then builds the campaign fetched after the first.
    showBanner();
    EXPECT_EQ(m_banner->removals, 1);
    advance(150);
    ASSERT_EQ(m_banner->constructed.size(), 2u);
    EXPECT_EQ(m_banner->constructed[1]["games"].size(), 4u);
    // Wait for this request before changing the answer: the service records a request and picks
    // its text under one lock, so the second request is sure to get the four games.
    ASSERT_TRUE(waitForRequests(kCampaign, 2));

    // Nothing waits now: a show builds nothing but still asks for a campaign.
    m_service.answer(kCampaign, R"({"total":0})");
    ASSERT_TRUE(waitFor([] { return QuilLora::dataNextLoaded().isMap(); }));
    // hide clears the campaign on display but not the waiting one, which the next show builds as
    // the third. Only the show after that finds nothing to build.
    QuilLora::hide();
    EXPECT_TRUE(QuilLora::dataLoaded().isNone());
    showBanner();
    advance(150);
    ASSERT_TRUE(waitForRequests(kCampaign, 3));
    EXPECT_EQ(m_banner->constructed.size(), 3u);
    showBanner();
    advance(150);
    ASSERT_TRUE(waitForRequests(kCampaign, 4));
    EXPECT_EQ(m_banner->constructed.size(), 3u);
}

} // namespace
