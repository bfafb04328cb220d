/*
 * Checks the reports the client sends about impressions and clicks: their routes, the order and
 * encoding of their values, and how often they go out. Most tests start from one prepared answer
 * with an advertising id, and those on banner impressions first build a banner, so that there is a
 * shown campaign to report on. Impressions and more-games clicks carry their values in the query,
 * banner clicks in a form body. Counts on a route are totals since the start, so a test has to
 * allow for the reports it sent before.
 */
#include "game/publisher/PublisherFixture.h"

#include "runtime/display/Sprite.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"

#include <gtest/gtest.h>

#include <set>

using game::QuilLora;
using publishertest::PublisherTest;
using publishertest::SeenRequest;

namespace {

constexpr const char* kAuth = "getAuth/index";

// The second banner has game id 22.7 and its campaign id as text, and must be reported as 4_22.
// The total says 2 while three games are listed: layout 1 reports the first two, whereas layout 2
// reaches the third by its index.
const char* kAnswer = R"({"success":true,"master_id":77,
  "banners":{"total":2,"games":[{"game_id":21,"campaign_id":3,"icon":"a.png","market_url":"market://details?id=a","name":"A"},
                               {"game_id":22.7,"campaign_id":"4","icon":"b.png","market_url":"market://details?id=b","name":"B"},
                               {"game_id":23,"campaign_id":5,"icon":"c.png","market_url":"market://details?id=c","name":"C"}]},
  "moreapps":{"total":2,"games":[{"campaign_id":5,"id_game":11},{"campaign_id":6,"id_game":12}]}})";

class QuilLoraReportsTest : public PublisherTest {
protected:
    // Started with the answer above, for a player whose consent allows the advertising id.
    void startWith(const std::string& advertiserId) {
        // The answer and the consent must be set before the start, because the authentication
        // request goes out with it.
        m_service.answer(kAuth, kAnswer);
        setConsent(true, advertiserId);
        startAnswered();
        m_clip = rt::make<rt::Sprite>();
    }
    // Builds a banner from the waiting campaign, so that it becomes the shown one.
    void buildBanner() {
        QuilLora::show("horizontal", 0, 0, 780, 300, m_clip, 20, 20, 742, 264);
        // Lets the delay between show and build run out.
        advance(150);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(m_banner->constructed.size(), 1u);
    }
    // The count is the total expected on the route so far, not the number of new requests. The
    // newest one is returned, or a blank one if none came.
    SeenRequest last(const std::string& route, size_t count) {
        EXPECT_TRUE(waitForRequests(route, count)) << route;
        auto found = m_service.requests(route);
        return found.empty() ? SeenRequest{} : found.back();
    }

    std::shared_ptr<rt::Sprite> m_clip;
};

TEST_F(QuilLoraReportsTest, EachReportKeepsItsQueryOrder) {
    startWith("ad-1");
    buildBanner();
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* route;
        const char* query;
    };
    // The comma between list entries travels as %2C. Layout 1 names all its games in id_campaigns;
    // layout 2 sends one id_campaign and puts game_id last.
    const Case cases[] = {
        {"more-games click", [this] { m_screen->click(5, 11, "https://store.example/a"); }, "sendData/moreappsClick",
         "r=sendData/moreappsClick&id_campaign=5&game_id=11&master_id=77&device_id=ad-1"},
        {"more-games impression", [this] { QuilLora::showMoreGamesApp(*m_clip); }, "sendData/moreappsImpression",
         "r=sendData/moreappsImpression&id_campaigns=5_11%2C6_12&master_id=77&device_id=ad-1"},
        {"banner impression, layout 1", [] { QuilLora::impressionBannerV1(); }, "sendData/impression",
         "r=sendData/impression&id_campaigns=3_21%2C4_22&master_id=77&device_id=ad-1"},
        {"banner impression, layout 2", [] { QuilLora::impressionBannerV2(2); }, "sendData/impression",
         "r=sendData/impression&id_campaign=5&master_id=77&device_id=ad-1&game_id=23"},
    };
    for (const Case& c : cases) {
        // Both banner layouts report on the same route, so the wait is for one more than were
        // there before; otherwise the second case would read the first one's request.
        size_t before = m_service.count(c.route);
        c.send();
        EXPECT_EQ(last(c.route, before + 1).query, c.query) << c.what;
    }
}

TEST_F(QuilLoraReportsTest, ValuesArePercentEncodedSoTheyCannotAddKeys) {
    startWith("id&x=1#frag");
    QuilLora::showMoreGamesApp(*rt::make<rt::Sprite>());
    SeenRequest impression = last("sendData/moreappsImpression", 1);
    // Sent raw, the ampersand would start a key named x and the hash would cut off the rest.
    EXPECT_EQ(impression.keys(), (std::vector<std::string>{"r", "id_campaigns", "master_id", "device_id"}));
    EXPECT_EQ(impression.param("device_id"), "id&x=1#frag");
    EXPECT_NE(impression.query.find("device_id=id%26x%3D1%23frag"), std::string::npos);
}

// The installed-games list comes from files other games wrote: its keys travel encoded in every request that
// carries it, and cannot add query keys.
TEST_F(QuilLoraReportsTest, InstalledGamesFromTheSharedFolderAreEncoded) {
    // The file has to be there before the start, which takes its entries into the installed-games
    // list.
    const auto shared =
        m_run->singleton<rt::Directories>().documents() / "quillorainstalledList" / "installedGames.str";
    std::filesystem::create_directories(shared.parent_path());
    ASSERT_TRUE(rt::Files::writeText(shared, "evil&udid=stolen,#frag=1,ok1"));
    startWith("ad-1");
    // The entries come back in reverse order with the game's own key added at the end.
    const std::string list = std::string("ok1,#frag=1,evil&udid=stolen,") + kKey;
    ASSERT_EQ(QuilLora::installedGames(), list);
    // The first authentication request of a run sends null for the list, so a second one is needed
    // to see it.
    advance(6100);
    networkChange();
    QuilLora::getCampaign();
    SeenRequest auth = last(kAuth, 2);
    EXPECT_EQ(auth.keys(), (std::vector<std::string>{"r", "key", "install", "udid", "instantiate", "installed_games"}));
    EXPECT_EQ(auth.param("installed_games"), list);
    // The udid inside the list entry stays part of that entry and does not displace the real one.
    EXPECT_EQ(auth.param("udid"), "ad-1");
    SeenRequest campaign = last("campaign/view", 1);
    EXPECT_EQ(campaign.keys(), (std::vector<std::string>{"r", "key", "installed_games"}));
    EXPECT_EQ(campaign.param("installed_games"), list);
}

TEST_F(QuilLoraReportsTest, MoreGamesClickTellsTheShellBeforeTheStorePageOpens) {
    startWith("ad-1");
    std::vector<std::string> order;
    // Notes how many pages are open at the moment of the event. The first click must give 0; if
    // the page opened before the event, it would give 1.
    QuilLora::DISPACHER().addEventListener(QuilLora::MOREAPPS_CLICKED, [&](rt::Event&) {
        order.push_back("clicked, pages open: " + std::to_string(m_opened.size()));
    });
    m_screen->click(5, 11, "market://details?id=com.example.five");
    // This address is refused, so the number of opened pages stays at 1.
    m_screen->click(6, 12, "javascript:alert(1)");
    EXPECT_EQ(order, (std::vector<std::string>{"clicked, pages open: 0", "clicked, pages open: 1"}));
    EXPECT_EQ(m_opened, (std::vector<std::string>{"market://details?id=com.example.five"}));
    // A refused address still counts as a click.
    EXPECT_TRUE(waitForRequests("sendData/moreappsClick", 2));
}

TEST_F(QuilLoraReportsTest, LayoutTwoReportsEachGameOncePerBuild) {
    startWith("ad-1");
    buildBanner();
    // Indices 0 and 1 count once each, their repeats are dropped, and 7 and -1 lie outside the
    // three games, which leaves two requests.
    for (int index : {0, 1, 0, 1, 7, -1})
        QuilLora::impressionBannerV2(index);
    ASSERT_TRUE(waitForRequests("sendData/impression", 2));
    EXPECT_TRUE(m_run->log().contains("[QUILLORA] \t\t[banner Impression GAME_ID]:4_22"));
    EXPECT_TRUE(m_run->log().contains("[QUILLORA] \t\t[banner Impression url]:" + m_service.base() +
                                      "index.php?r=sendData/impression&id_campaign=4&master_id=77&device_id=ad-1"
                                      "&game_id=22"));
    // Forgets which games were reported, so index 1 may be sent again as the third request.
    QuilLora::clearBannerImpressions();
    QuilLora::impressionBannerV2(1);
    ASSERT_TRUE(waitForRequests("sendData/impression", 3));
    advance(300);
    EXPECT_EQ(m_service.count("sendData/impression"), 3u);
}

TEST_F(QuilLoraReportsTest, BannerClickIsAFormPost) {
    startWith("ad-1");
    QuilLora::sendBannerClick("22", "4", QuilLora::udid(), QuilLora::masterId());
    // The campaign id 5.9 is cut to 5, not rounded, and a missing device id is sent as the word
    // null.
    QuilLora::sendBannerClick("23", "5.9", std::nullopt, 0);
    ASSERT_TRUE(waitForRequests("sendData/click", 2));
    // A set, because the two posts may arrive in either order.
    std::set<std::string> bodies;
    for (const SeenRequest& click : m_service.requests("sendData/click")) {
        EXPECT_EQ(click.method, "POST");
        EXPECT_EQ(click.query, "r=sendData/click");
        bodies.insert(click.body);
    }
    EXPECT_EQ(bodies, (std::set<std::string>{"id_game=22&device_id=ad-1&creative_id=4&master_id=77",
                                             "id_game=23&device_id=null&creative_id=5&master_id=0"}));
}

} // namespace
