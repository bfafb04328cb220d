/*
 * Follows the auth request from its trigger to the state its answer leaves behind. init only
 * prepares the client; initByEvent sends the first request, and later network changes may send
 * another once six seconds have passed. The answer then sets the master id, the more-games list,
 * the waiting banner campaign and the layout. Several tests restart the run over the same folders,
 * because the stored device id decides what the next run sends, while the service keeps counting
 * requests across those runs.
 */
#include "game/publisher/PublisherFixture.h"

#include "publisher/utils/Data.h"
#include "sim/PublisherPlugin.h"

#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"

#include <gtest/gtest.h>

using game::QuilLora;
using publishertest::PublisherTest;
using publishertest::SeenRequest;

namespace {

constexpr const char* kAuth = "getAuth/index";

// One test inserts more keys at index 1, so the text has to begin with the opening brace. The
// second id_game is written as 12.0 on purpose: it must still appear as 6_12 in the list of games.
const char* kAnswerWithGames = R"({"success":true,"master_id":77,"image_h":"h.png","image_v":"v.png",
  "banners":{"total":2,"games":[{"game_id":21,"campaign_id":3,"icon":"a.png","market_url":"market://details?id=a","name":"A"},
                               {"game_id":22,"campaign_id":4,"icon":"b.png","market_url":"market://details?id=b","name":"B"}]},
  "moreapps":{"total":2,"games":[{"campaign_id":5,"id_game":11,"title":"Five"},{"campaign_id":6,"id_game":12.0,"title":"Six"}]}})";

class QuilLoraAuthTest : public PublisherTest {
protected:
    // Fails the test unless exactly one auth request was seen, but still returns an empty request
    // when there was none, so that the caller's checks fail instead of reading the front of an
    // empty vector.
    SeenRequest onlyAuth() {
        auto auths = m_service.requests(kAuth);
        EXPECT_EQ(auths.size(), 1u);
        return auths.empty() ? SeenRequest{} : auths.front();
    }
};

TEST_F(QuilLoraAuthTest, InitSendsNothingAndTheFirstInitByEventSendsOneAuthRequest) {
    QuilLora::init(kKey);
    // advance also waits until no request is in flight, so a count of zero means that nothing was
    // sent, not that something is still on its way.
    advance(2000);
    EXPECT_EQ(m_service.count(), 0u);
    EXPECT_FALSE(QuilLora::inited());

    QuilLora::initByEvent();
    QuilLora::initByEvent();
    ASSERT_TRUE(waitForRequests(kAuth, 1));
    QuilLora::initByEvent();
    advance(500);
    SeenRequest auth = onlyAuth();
    EXPECT_EQ(auth.method, "GET");
    EXPECT_EQ(auth.keys(), (std::vector<std::string>{"r", "key", "install", "udid", "instantiate", "installed_games"}));
    EXPECT_EQ(auth.param("key"), kKey);
    EXPECT_EQ(auth.param("install"), "true");
    // A missing value travels as the text null with its key kept; param would return <absent> if
    // the key itself were left out.
    EXPECT_EQ(auth.param("udid"), "null");
    EXPECT_EQ(auth.param("instantiate"), "true");
    EXPECT_EQ(auth.param("installed_games"), "null");
}

TEST_F(QuilLoraAuthTest, FirstAuthOfEveryRunSendsNullInstalledGamesAndLaterOnesTheList) {
    setConsent(true, "ad-1");
    startAnswered();
    EXPECT_EQ(onlyAuth().param("installed_games"), "null");
    EXPECT_EQ(onlyAuth().param("udid"), "ad-1");
    EXPECT_EQ(QuilLora::installedGames(), kKey);

    advance(6100);
    networkChange();
    ASSERT_TRUE(waitForRequests(kAuth, 2));
    SeenRequest second = m_service.requests(kAuth)[1];
    EXPECT_EQ(second.param("installed_games"), kKey);
    EXPECT_EQ(second.param("install"), "false");

    // The folders and the service outlive the run: the stored id makes install false again, and
    // the new request is the third one counted. Only the installed games start over at null.
    restartRun();
    setConsent(true, "ad-1");
    start();
    ASSERT_TRUE(waitForRequests(kAuth, 3));
    SeenRequest nextRun = m_service.requests(kAuth)[2];
    EXPECT_EQ(nextRun.param("installed_games"), "null");
    EXPECT_EQ(nextRun.param("install"), "false");
    EXPECT_EQ(nextRun.param("instantiate"), "true");
}

TEST_F(QuilLoraAuthTest, NetworkChangesReauthenticateOnlySixSecondsAfterTheLastRequest) {
    startAnswered();
    advance(1000);
    networkChange();
    advance(3900);
    networkChange();
    advance(300);
    EXPECT_EQ(m_service.count(kAuth), 1u);
    // The event is noted even though the gate refused to send a request for it.
    EXPECT_EQ(QuilLora::testEventText(), "[NTWORK EVENT]:");

    // Waiting for answers may also have moved the clock, so the step is worked out from the
    // current time to land at 6050 ms, just past the six seconds. The change right after it falls
    // into the new gap and sends nothing.
    advance(6050 - m_run->getTimer());
    networkChange();
    ASSERT_TRUE(waitForRequests(kAuth, 2));
    networkChange();
    advance(500);
    EXPECT_EQ(m_service.count(kAuth), 2u);
}

TEST_F(QuilLoraAuthTest, DeviceIdFollowsTheConsentOfEachRun) {
    struct Run {
        bool iba;
        const char* advertiserId;
        const char* install;
        const char* udid;
        std::optional<std::string> stored; // none: a stored null
    };
    // install tells whether the run began without a stored id, not whether the id changed. Run 3
    // has no consent but still finds ad-1 stored, so it sends false and stores null; run 4 finds
    // that null and sends true. Run 7 moves from ad-2 to ad-3 and sends false, since some id was
    // stored.
    const Run runs[] = {
        {true, "ad-1", "true", "ad-1", "ad-1"},  {true, "ad-1", "false", "ad-1", "ad-1"},
        {false, "ad-1", "false", "null", {}},    {false, "ad-1", "true", "null", {}},
        {true, nullptr, "true", "null", {}},     {true, "ad-2", "true", "ad-2", "ad-2"},
        {true, "ad-3", "false", "ad-3", "ad-3"},
    };
    for (size_t i = 0; i < std::size(runs); ++i) {
        const Run& run = runs[i];
        if (i > 0) restartRun();
        setConsent(run.iba, run.advertiserId ? std::optional<std::string>(run.advertiserId) : std::nullopt);
        start();
        ASSERT_TRUE(waitForRequests(kAuth, i + 1)) << i;
        SeenRequest auth = m_service.requests(kAuth)[i];
        EXPECT_EQ(auth.param("install"), run.install) << i;
        EXPECT_EQ(auth.param("udid"), run.udid) << i;
        // Two kinds of nothing are kept apart here: an empty optional would mean that no entry was
        // stored, while a none value inside it is a stored null.
        std::optional<rt::Value> stored = game::Data::load("UDID");
        ASSERT_TRUE(stored.has_value()) << i;
        if (run.stored)
            EXPECT_EQ(stored->toText(), *run.stored) << i;
        else
            EXPECT_TRUE(stored->isNone()) << i;
    }
}

TEST_F(QuilLoraAuthTest, NoDeviceIdMeansNoInstalledGamesStore) {
    setConsent(false, "ad-1");
    startAnswered();
    advance(6100);
    networkChange();
    ASSERT_TRUE(waitForRequests(kAuth, 2));
    EXPECT_EQ(m_service.requests(kAuth)[1].param("installed_games"), "null");
    EXPECT_FALSE(rt::Files::exists(m_run->singleton<rt::Directories>().appStorage() / "quillorainstalledList"));
}

TEST_F(QuilLoraAuthTest, InstallPathWritesItsDiagnosticsWithTheBridgesVendorId) {
    sim::PublisherPlugin::Settings device;
    device.vendorId = "vendor-42";
    sim::PublisherPlugin::install(device);
    setConsent(true, "ad-9");
    std::vector<std::string> external;
    // The text is copied inside the listener because each new message replaces the one before.
    QuilLora::DISPACHER().addEventListener(QuilLora::EXTERNAL_LOG,
                                           [&](rt::Event&) { external.push_back(QuilLora::testEventText()); });
    startAnswered();
    const std::vector<std::string> expected = {"advertiser id : ad-9", "is Iba returns : true", "unique id : vendor-42",
                                               "udid now : ad-9", " [++++++++ANSWER  FROM  SERVER]:getAuth: "};
    EXPECT_EQ(external, expected);
    for (const std::string& line : expected)
        EXPECT_TRUE(m_run->log().contains("[QUILLORA] " + line)) << line;
}

TEST_F(QuilLoraAuthTest, TheGameKeyNeverReachesTheLog) {
    m_service.answer(kAuth, R"({"success":false,"master_id":1})");
    setConsent(true, "ad-1");
    startAnswered();
    QuilLora::getCampaign();
    ASSERT_TRUE(waitForRequests("campaign/view", 1));
    advance(300);
    // An empty log would let the loop below pass without checking a single line.
    ASSERT_FALSE(m_run->log().lines().empty());
    for (const std::string& line : m_run->log().lines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(QuilLoraAuthTest, SuccessfulAnswerFeedsTheListTheBannerAndTheLayout) {
    m_service.answer(kAuth, std::string(kAnswerWithGames).insert(1, R"("banner_version":1,"banner_align":-1,)"));
    startAnswered();
    EXPECT_EQ(QuilLora::masterId(), 77);
    EXPECT_TRUE(QuilLora::moreGamesEnable());
    EXPECT_EQ(QuilLora::moreGamesAppList(), "5_11,6_12");
    EXPECT_EQ(QuilLora::listGate(), 1);
    ASSERT_EQ(m_screen->lists.size(), 1u);
    EXPECT_EQ(m_screen->lists[0]["total"], 2);
    ASSERT_EQ(m_banner->backgrounds.size(), 1u);
    EXPECT_EQ(m_banner->backgrounds[0]["image_h"], "h.png");
    ASSERT_EQ(m_banner->iconCampaigns.size(), 1u);
    EXPECT_EQ(QuilLora::dataNextLoaded().asMap().at("games").asList().size(), 2u);
    EXPECT_EQ(QuilLora::bannerVersion(), 1);
    EXPECT_EQ(QuilLora::bannerAlign(), -1);
    EXPECT_EQ(QuilLora::bannerId().asMap().at("image_v"), rt::Value("v.png"));
}

TEST_F(QuilLoraAuthTest, UnusableAnswersChangeOnlyWhatTheyGave) {
    struct Case {
        const char* answer;
        int masterId;
        bool keyError;
    };
    // A refused answer still delivers its master id, even as text, but its moreapps are ignored: a
    // total of 0 would switch the screen off in a successful answer. Text that is not a JSON
    // object changes nothing and does not count as a wrong key.
    const Case cases[] = {
        {R"({"success":false,"master_id":9,"moreapps":{"total":0}})", 9, true},
        {R"({"master_id":"12"})", 12, true},
        {"<html>busy</html>", 0, false},
        {"[1,2]", 0, false},
    };
    for (const Case& c : cases) {
        restartRun();
        m_service.answer(kAuth, c.answer);
        // restartRun installs the fixture's own factory, so this one has to be set after it and
        // before init asks for the screen.
        QuilLora::setMoreGamesAppFactory([](const std::string& key, game::IMoreGamesApp::ClickFunction click) {
            QuilLora::setMoreGamesEnable(true); // as a cached list does at start
            return std::make_shared<publishertest::FakeMoreGamesApp>(key, std::move(click));
        });
        startAnswered();
        EXPECT_EQ(QuilLora::masterId(), c.masterId) << c.answer;
        EXPECT_EQ(m_run->log().contains("Cant't load the QuilLora API. Put a correct game key."), c.keyError)
            << c.answer;
        EXPECT_TRUE(QuilLora::moreGamesEnable()) << c.answer;
        EXPECT_NE(QuilLora::listGate(), 1) << c.answer;
        EXPECT_TRUE(m_banner->backgrounds.empty()) << c.answer;
        EXPECT_EQ(QuilLora::authGate(), 1) << c.answer;
    }
}

} // namespace
