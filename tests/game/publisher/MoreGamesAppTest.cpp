#include "MoreGamesFixture.h"

#include "runtime/display/BitmapData.h"
#include "runtime/io/Files.h"

#include <map>

using game::MoreGamesApp;
using moregamestest::iconPng;
using moregamestest::MoreGamesTest;
using moregamestest::serviceList;
using moregamestest::writeText;

TEST(MoreGamesAppVersion, IsNewVersionComparesDigitByDigit) {
    struct Case {
        std::optional<std::string> fresh, stored;
        bool newer;
    };
    const Case cases[] = {
        {"2024-05-02", "2024-05-01", true},
        {"2024-05-01", "2024-05-02", false},
        {"2024-05-01", "2024-05-01", false},
        {"2025-01-01", "2024-12-31", true},
        {"10", "9", false},  // digit by digit, not as numbers
        {"123", "12", true}, // past the stored text reads as 0
        {"120", "12", false},
        {"1a5", "105", false}, // a non-digit reads as 0
        {"1", std::nullopt, true},
        {std::nullopt, "1", false},
        {"", "", false},
        {"12", "123", false}, // only the new text's positions count
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoreGamesApp::isNewVersion(c.fresh, c.stored), c.newer)
            << c.fresh.value_or("<none>") << " vs " << c.stored.value_or("<none>");
}

// Downloads are spread 15 frames apart at first, and a game whose download keeps failing is tried again 30, 60,
// 90 frames after each attempt.
TEST_F(MoreGamesTest, IconQueueSpreadsFirstAttemptsAndGrowsItsPauses) {
    makeApp();
    merge(serviceList(3, "http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/"));
    ASSERT_EQ(m_app->iconQueue().size(), 3u);
    std::map<int, std::vector<int>> attempts; // game id -> frames of its attempts
    std::map<int, int> tries;
    for (int frame = 1; frame <= 220; ++frame) {
        m_run->advanceFrames(1);
        for (int index = 0; index < 3; ++index) {
            auto game = m_app->getGameInfo(index);
            if (game->icon_load_try != tries[game->id_game]) attempts[game->id_game].push_back(frame);
            tries[game->id_game] = game->icon_load_try;
        }
    }
    EXPECT_EQ(attempts[1], (std::vector<int>{30, 60, 120, 210}));
    EXPECT_EQ(attempts[2], (std::vector<int>{45, 75, 135}));
    EXPECT_EQ(attempts[3], (std::vector<int>{60, 90, 150}));
    EXPECT_EQ(m_app->iconQueue().size(), 3u);
}

// Downloaded icons are written to the cache; the next start rebuilds the list from it before any answer, decoding
// the icons from disk. A game whose icon never arrived is not restored.
TEST_F(MoreGamesTest, CacheIsRebuiltOnTheNextStartWithIconsFromDisk) {
    int hits = 0;
    iotest::TestServer server([&](httplib::Server& s) {
        s.Get(R"(/(\d+)\.png)", [&](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            if (request.matches[1] == "3") {
                response.status = 404;
                return;
            }
            auto png = iconPng(request.matches[1] == "1" ? 0xFFE8452C : 0xFF5BB55B);
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
    });
    makeApp();
    EXPECT_FALSE(game::QuilLora::moreGamesEnable());
    merge(serviceList(3, server.url("/")));
    ASSERT_TRUE(waitFor([&] { return m_app->getGameInfo(0)->icon_bmp && m_app->getGameInfo(1)->icon_bmp; }));
    EXPECT_TRUE(std::filesystem::exists(cacheDir() / "7/1/info.jsn"));
    EXPECT_FALSE(std::filesystem::exists(cacheDir() / "7/3/info.jsn"));
    auto list = rt::Files::readText(cacheDir() / (std::string("list_") + moregamestest::kKey + ".jsn"));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value(), "7_1,7_2,7_3");

    const int hitsBefore = hits;
    startRun();
    makeApp();
    EXPECT_TRUE(game::QuilLora::moreGamesEnable());
    EXPECT_EQ(m_app->viewList(), (std::vector<std::string>{"7_1", "7_2"}));
    EXPECT_TRUE(m_app->iconQueue().empty());
    ASSERT_TRUE(waitFor([&] { return m_app->getGameInfo(0)->icon_bmp && m_app->getGameInfo(1)->icon_bmp; }));
    EXPECT_EQ(m_app->getGameInfo(0)->icon_bmp->getPixel32(1, 1), 0xFFE8452Cu);
    EXPECT_EQ(m_app->getGameInfo(1)->icon_bmp->getPixel32(2, 2), 0xFF5BB55Bu);
    EXPECT_EQ(m_app->getGameInfo(1)->title, "Game 2");
    EXPECT_EQ(hits, hitsBefore);
}

// An icon far larger than it is shown is kept at the screen's icon size, and "ico.ibm" holds that picture: the
// next start decodes 192 x 192, not 2048 x 1024 (proportions kept).
TEST_F(MoreGamesTest, AnOversizedIconIsKeptAndCachedAtTheSizeItIsShownAt) {
    const std::vector<uint8_t> big = rt::BitmapData(2048, 1024, true, 0xFFE8452C).encodePNG();
    iotest::TestServer server([&](httplib::Server& s) {
        s.Get(R"(/(\d+)\.png)", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(big.begin(), big.end()), "image/png");
        });
    });
    makeApp();
    merge(serviceList(1, server.url("/")));
    ASSERT_TRUE(waitFor([&] { return m_app->getGameInfo(0)->icon_bmp != nullptr; }));
    const auto& kept = *m_app->getGameInfo(0)->icon_bmp;
    EXPECT_EQ(std::make_pair(kept.width(), kept.height()), std::make_pair(192, 96));
    EXPECT_EQ(kept.getPixel32(96, 48), 0xFFE8452Cu);

    startRun();
    makeApp();
    ASSERT_TRUE(waitFor([&] { return m_app->getGameInfo(0)->icon_bmp != nullptr; }));
    const auto& cached = *m_app->getGameInfo(0)->icon_bmp;
    EXPECT_EQ(std::make_pair(cached.width(), cached.height()), std::make_pair(192, 96));
}

// A newer icon version or a changed badge replaces the entry and downloads its icon again; an older version keeps
// it.
TEST_F(MoreGamesTest, NewerIconOrChangedBadgeReplacesTheEntry) {
    makeApp();
    nlohmann::json list = serviceList(3);
    merge(list);
    for (int i = 0; i < 3; ++i)
        m_app->getGameInfo(i)->icon_loaded = true; // as if every icon had arrived
    m_run->advanceFrames(1);
    ASSERT_TRUE(m_app->iconQueue().empty());
    list["games"][0]["icon_last_update"] = "2024-01-02"; // newer than 2024-01-01
    list["games"][1]["icon_last_update"] = "2024-01-01"; // older than 2024-01-02
    list["games"][2]["featured"] = 0;                    // was 1
    auto kept = m_app->getGameInfo(1);
    merge(list);
    EXPECT_EQ(m_app->getGameInfo(1), kept);
    ASSERT_EQ(m_app->iconQueue().size(), 2u);
    EXPECT_EQ(m_app->iconQueue()[0]->id_game, 1);
    EXPECT_EQ(m_app->iconQueue()[1]->id_game, 3);
    EXPECT_FALSE(m_app->getGameInfo(0)->icon_loaded);
}

// The shared folder is written by other programs: list entries and records that are not pairs of whole numbers
// never become paths, and a record that describes another game is not taken.
TEST_F(MoreGamesTest, HostileListAndRecordsAreIgnored) {
    const std::filesystem::path documents = m_folder.path / "documents";
    const std::string record = R"({"campaign_id":%C,"id_game":%G,"title":"Evil","icon_loaded":true})";
    auto recordOf = [&](const std::string& campaign, const std::string& game) {
        std::string text = record;
        text.replace(text.find("%C"), 2, campaign);
        text.replace(text.find("%G"), 2, game);
        return text;
    };
    // A record outside the cache that a hostile key would reach.
    writeText(documents / "evil/1/info.jsn", recordOf("1", "1"));
    // Inside: one record under the wrong folder, one with path-like ids, one good one.
    writeText(cacheDir() / "3/4/info.jsn", recordOf("30", "40"));
    writeText(cacheDir() / "5/6/info.jsn", recordOf("\"../..\"", "\"6\""));
    writeText(cacheDir() / "8/9/info.jsn", recordOf("8", "9"));
    writeText(cacheDir() / (std::string("list_") + moregamestest::kKey + ".jsn"),
              "../evil_1,/tmp/abs_2,1_2/../../x,3_4,5_6,-1_2, 8_9,8_9x,8_9");
    makeApp();
    EXPECT_EQ(m_app->viewList(), (std::vector<std::string>{"8_9"}));
    EXPECT_TRUE(game::QuilLora::moreGamesEnable());
    // Its icon file is missing: it is queued for download instead.
    EXPECT_FALSE(m_app->getGameInfo(0)->icon_loaded);
    EXPECT_EQ(m_app->iconQueue().size(), 1u);
}
