// The publisher's cross-promotion service misbehaving: the auth, list and campaign answers and the icon pictures
// stall past the client's gates, reset the connection, come as bytes of no format or as 50 MB. The client never
// takes a broken answer for a list or a campaign, asks again when its gates reopen, recovers once the service
// answers well, and the more-games screen keeps its icons queued and its cache unwritten.

#include "FaultServer.h"

#include "game/publisher/MoreGamesFixture.h"
#include "game/publisher/PublisherFixture.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using faulttest::Fault;
using game::QuilLora;

namespace {

struct NamedFault {
    const char* name;
    Fault fault;
    int status; // the status of the answer when there is no fault
};

const NamedFault kFailures[] = {
    {"stall", Fault::Stall, 200},
    {"reset", Fault::Reset, 200},
    {"garbage", Fault::Garbage, 200},
    {"huge", Fault::Huge, 200},
    {"huge streamed", Fault::HugeStreamed, 200},
    {"server error", Fault::None, 500},
};

const std::string kAuth = "/index.php?r=getAuth/index";
const std::string kList = "/index.php?r=campaign/viewMoreapps";
const std::string kCampaign = "/index.php?r=campaign/view";

const char* kGoodAuth = R"({"success":true,"master_id":9,"banners":{"total":1,"games":[{"game_id":2,"campaign_id":1,
  "icon":"a.png","market_url":"https://store.example/a","name":"A"}]},
  "moreapps":{"total":1,"games":[{"campaign_id":5,"id_game":11,"title":"Five"}]}})";
const char* kGoodList = R"({"total":1,"games":[{"campaign_id":6,"id_game":12,"title":"Six"}]})";
const char* kGoodCampaign = R"({"total":1,"games":[{"game_id":3,"campaign_id":4,"icon":"b.png","name":"B"}]})";

// The client's run (PublisherFixture) pointed at the misbehaving service instead of the well-behaved one.
class PublisherServiceFaultsTest : public publishertest::PublisherTest {
protected:
    PublisherServiceFaultsTest() { pointAtFaults(); }

    void pointAtFaults() { m_run->singleton<game::ServiceEndpoints>().setPublisherBase(m_faults.base()); }
    void restartOnFaults() {
        restartRun();
        pointAtFaults();
    }
    // Runs frames until the service has seen that many requests on the path.
    bool sawRequests(const std::string& path, int count) {
        return waitFor([&] { return m_faults.count(path) >= count; });
    }
    // Lets the virtual clock run on, with the network polled, without waiting for stalled requests.
    void run(double ms) {
        m_run->advanceTime(ms);
        for (int i = 0; i < 20; ++i) {
            rt::HttpClient::current().poll(5);
            m_run->advanceFrames(1);
        }
    }
    bool handled(int inFlightAllowed) {
        return waitFor([&] { return game::ServiceRequest::inFlight() <= size_t(inFlightAllowed); });
    }

    faulttest::FaultServer m_faults;
};

TEST_F(PublisherServiceFaultsTest, AFailedAuthLeavesTheListOffAndIsAskedAgainWhenTheGateReopens) {
    for (const NamedFault& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        restartOnFaults();
        m_faults.answer(kAuth, kGoodAuth, failure.status);
        m_faults.fault(kAuth, failure.fault);
        const int before = m_faults.count(kAuth);
        start();
        ASSERT_TRUE(sawRequests(kAuth, before + 1));
        const bool stalls = failure.fault == Fault::Stall;
        ASSERT_TRUE(handled(stalls ? 1 : 0));
        EXPECT_FALSE(QuilLora::moreGamesEnable());
        EXPECT_TRUE(m_screen->lists.empty());
        EXPECT_EQ(QuilLora::masterId(), 0);
        EXPECT_TRUE(QuilLora::dataNextLoaded().isNone());

        // The gate reopens six seconds after the request, answered or not (a garbage answer closed it for good
        // until then); the next change of network asks again.
        run(QuilLora::AUTH_GATE_MS + 100);
        EXPECT_EQ(QuilLora::authGate(), 0);
        m_faults.fault(kAuth, Fault::None);
        m_faults.answer(kAuth, kGoodAuth);
        networkChange();
        ASSERT_TRUE(sawRequests(kAuth, before + 2));
        ASSERT_TRUE(waitFor([] { return QuilLora::authGate() == 1 && QuilLora::masterId() == 9; }));
        EXPECT_TRUE(QuilLora::moreGamesEnable());
        EXPECT_EQ(QuilLora::moreGamesAppList(), "5_11");
        ASSERT_EQ(m_screen->lists.size(), 1u);
        m_faults.release(); // a stalled first answer may come now; it changes nothing
        ASSERT_TRUE(handled(0));
        EXPECT_EQ(m_screen->lists.size(), 1u);
    }
}

TEST_F(PublisherServiceFaultsTest, AFailedListIsNeverTakenForOneAndTheScreenStaysOff) {
    for (const NamedFault& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        restartOnFaults();
        // No auth answer: the list gate opens after its wait and showing the screen asks for the list.
        m_faults.answer(kAuth, "", 500);
        m_faults.answer(kList, kGoodList, failure.status);
        m_faults.fault(kList, failure.fault);
        start();
        ASSERT_TRUE(handled(0));
        run(QuilLora::LIST_GATE_MS + 100);
        ASSERT_EQ(QuilLora::listGate(), 0);
        const int before = m_faults.count(kList);
        rt::DisplayObject& clip = m_run->stage();
        m_run->update([&] { QuilLora::showMoreGamesApp(clip); });
        ASSERT_TRUE(sawRequests(kList, before + 1));
        ASSERT_TRUE(handled(failure.fault == Fault::Stall ? 1 : 0));
        EXPECT_EQ(m_screen->shows, 0);
        EXPECT_TRUE(m_screen->lists.empty());
        EXPECT_EQ(QuilLora::moreGamesAppList(), "");
        m_faults.release();
        ASSERT_TRUE(handled(0));
    }
}

TEST_F(PublisherServiceFaultsTest, AFailedCampaignKeepsTheBannerUnbuiltAndTheGameRunning) {
    for (const NamedFault& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        restartOnFaults();
        m_faults.answer(kAuth, R"({"success":true,"master_id":9})");
        m_faults.answer(kCampaign, kGoodCampaign, failure.status);
        m_faults.fault(kCampaign, failure.fault);
        startAnswered();
        const int before = m_faults.count(kCampaign);
        auto holder = rt::make<rt::Sprite>();
        m_run->stage().addChild(holder);
        QuilLora::show("banner", 0, 0, 400, 100, holder, 0, 0, 1024, 680, 80);
        run(QuilLora::BANNER_BUILD_DELAY_MS + 50);
        ASSERT_TRUE(sawRequests(kCampaign, before + 1));
        ASSERT_TRUE(handled(failure.fault == Fault::Stall ? 1 : 0));
        EXPECT_FALSE(m_banner->isBuilt);
        EXPECT_TRUE(QuilLora::dataNextLoaded().isNone());
        EXPECT_TRUE(m_banner->iconCampaigns.empty());
        m_faults.release();
        ASSERT_TRUE(handled(0));
    }
}

// The more-games screen on the misbehaving service: no icon is taken from a broken answer, the games stay queued
// for the next attempt and nothing is written to the shared cache for them; a list as large as an answer can be
// is taken whole.
class MoreGamesFaultsTest : public moregamestest::MoreGamesTest {
protected:
    faulttest::FaultServer m_faults;
};

TEST_F(MoreGamesFaultsTest, BrokenIconsStayQueuedAndAreNotCached) {
    for (const NamedFault& failure : kFailures) {
        if (failure.fault == Fault::Stall) continue; // a stalled icon is one download under way, below
        SCOPED_TRACE(failure.name);
        std::filesystem::remove_all(cacheDir());
        startRun();
        makeApp();
        m_faults.answer("/1.png", "not a picture", failure.status);
        m_faults.fault("/1.png", failure.fault);
        merge(moregamestest::serviceList(1, m_faults.url("/")));
        const int before = m_faults.count("/1.png");
        ASSERT_TRUE(waitFor([&] { return m_faults.count("/1.png") > before; }));
        // The attempt ends; the pause before the next one grows.
        for (int i = 0; i < 200; ++i) {
            rt::HttpClient::current().poll(5);
            m_run->advanceFrames(1);
        }
        ASSERT_EQ(m_app->iconQueue().size(), 1u);
        auto game = m_app->getGameInfo(0);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->icon_bmp, nullptr);
        EXPECT_FALSE(game->icon_loaded);
        EXPECT_GE(game->icon_load_try, 1);
        EXPECT_FALSE(std::filesystem::exists(cacheDir() / "7" / "1" / game::MoreGamesCache::ICON_FILE));
        EXPECT_FALSE(std::filesystem::exists(cacheDir() / "7" / "1" / game::MoreGamesCache::INFO_FILE));
    }
}

TEST_F(MoreGamesFaultsTest, AStalledIconDownloadDoesNotHoldTheScreenAndIsReplacedByTheNextAttempt) {
    makeApp();
    m_faults.fault("/1.png", Fault::Stall);
    merge(moregamestest::serviceList(2, m_faults.url("/")));
    ASSERT_TRUE(waitFor([&] { return m_faults.count("/1.png") >= 1 && m_faults.count("/2.png") >= 1; }));
    // The second game's icon arrives ("{}" is no picture, but the download ends) while the first still stalls.
    for (int i = 0; i < 300; ++i) {
        rt::HttpClient::current().poll(2);
        m_run->advanceFrames(1);
    }
    EXPECT_GE(m_faults.count("/2.png"), 2);
    auto first = m_app->getGameInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->icon_loaded);
    EXPECT_GE(first->icon_load_try, 2); // a later attempt replaced the stalled one
    m_faults.release();
}

// The largest list the client reads (an answer of 1 MB of the shortest entries, some 30000 games): every game is
// listed once and queued for its icon, the list file (which holds at most 65535 bytes) is not written and says
// so, and the screen runs on. Merging was quadratic in the number of games, which froze the game for seconds.
TEST_F(MoreGamesFaultsTest, AListAsLargeAsAnAnswerCanBeIsTakenWhole) {
    nlohmann::json games = nlohmann::json::array();
    size_t bytes = 0;
    for (int id = 1; bytes < game::ServiceRequest::kMaxAnswerBytes - 64; ++id) {
        nlohmann::json entry = {{"campaign_id", 7}, {"id_game", id}};
        bytes += entry.dump().size() + 1;
        games.push_back(std::move(entry));
    }
    const size_t count = games.size();
    ASSERT_GT(count, 25000u);
    makeApp();
    merge({{"total", count}, {"games", games}});
    merge({{"total", count}, {"games", games}}); // the same list again changes nothing
    EXPECT_EQ(m_app->viewList().size(), count);
    EXPECT_EQ(m_app->iconQueue().size(), count);
    EXPECT_EQ(m_app->viewList().front(), "7_1");
    EXPECT_EQ(m_app->viewList().back(), "7_" + std::to_string(count));
    EXPECT_TRUE(m_run->log().contains("[QuilLora] ERROR in MoreGamesApp function saveStringFile"));
    EXPECT_FALSE(std::filesystem::exists(cacheDir() / (std::string("list_") + moregamestest::kKey + ".jsn")));
    m_run->advanceFrames(60);
    EXPECT_EQ(m_app->iconQueue().size(), count); // the first attempts are spread out; none is due yet for most
}

} // namespace
