// The service's answers and the folders the publisher's games share are outside input: whatever they hold, the
// more-games cache and the installed-games list read and write only inside their own folders, and a record never
// makes the game load a local file.

#include "MoreGamesFixture.h"

#include "publisher/StorageInstalledGames.h"

#include "runtime/io/Files.h"

#include <set>

using moregamestest::iconPng;
using moregamestest::MoreGamesTest;
using moregamestest::writeText;
namespace fs = std::filesystem;

namespace {

class SharedFolderSafetyTest : public MoreGamesTest {
protected:
    SharedFolderSafetyTest()
        : m_icons([](httplib::Server& server) {
              server.Get(R"(/.*\.png)", [](const httplib::Request&, httplib::Response& response) {
                  auto png = iconPng(0xFF5BB55B);
                  response.set_content(std::string(png.begin(), png.end()), "image/png");
              });
          }) {}

    // A service entry with the given ids (as JSON texts) and an icon on the loopback server.
    nlohmann::json entry(const std::string& campaign, const std::string& game) {
        return {{"campaign_id", nlohmann::json::parse(campaign)},
                {"id_game", nlohmann::json::parse(game)},
                {"title", "T"},
                {"icon_url", m_icons.url("/icon.png")},
                {"market_url", "https://store.example/t"}};
    }
    fs::path listFile() const { return cacheDir() / (std::string("list_") + moregamestest::kKey + ".jsn"); }
    // Every regular file under the folder, as paths relative to it.
    static std::set<std::string> filesUnder(const fs::path& folder) {
        std::set<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(folder))
            if (item.is_regular_file()) found.insert(item.path().lexically_relative(folder).string());
        return found;
    }
    void waitForDownloads() {
        ASSERT_TRUE(waitFor([this] { return m_app->iconQueue().empty(); }));
        m_run->advanceFrames(2);
    }

    iotest::TestServer m_icons;
};

// Ids that are no whole numbers are read as the client reads numbers; keys that are no pair of whole numbers get
// no folder at all. Every file the downloads write lies in the cache folder, and the next start restores exactly
// the games whose keys could name one.
TEST_F(SharedFolderSafetyTest, ServerIdsNeverNameAPathOutsideTheCache) {
    makeApp();
    nlohmann::json games = nlohmann::json::array({
        entry(R"("../..")", "5"),       // not a number: 0
        entry("-3", "4"),               // negative: no folder
        entry("7.9", R"("2/../../x")"), // 7 and 0
        entry("4294967297", "1"),       // wraps to 1
        entry("9", "-1"),
        entry(R"("/etc")", R"("passwd")"),
    });
    merge({{"total", games.size()}, {"games", games}});
    waitForDownloads();
    for (const std::string& file : filesUnder(m_folder.path)) {
        bool inCache = file.rfind("documents/quilloramoreApps/", 0) == 0;
        bool store = file.rfind("app/stores/", 0) == 0;
        EXPECT_TRUE(inCache || store) << file;
    }
    EXPECT_EQ(filesUnder(cacheDir()),
              (std::set<std::string>{"0/0/ico.ibm", "0/0/info.jsn", "0/5/ico.ibm", "0/5/info.jsn", "1/1/ico.ibm",
                                     "1/1/info.jsn", "7/0/ico.ibm", "7/0/info.jsn", "support.tss",
                                     listFile().filename().string()}));

    startRun();
    makeApp();
    EXPECT_EQ(m_app->viewList(), (std::vector<std::string>{"0_5", "7_0", "1_1", "0_0"}));
}

// A link that another program put in the shared folder, in place of a game's folder or of the whole cache or
// installed-games folder, is not followed: nothing is read through it and nothing written there.
TEST_F(SharedFolderSafetyTest, LinksInTheSharedFolderAreNotFollowed) {
    const fs::path elsewhere = m_folder.path / "elsewhere";
    writeText(elsewhere / "1/info.jsn", R"({"campaign_id":7,"id_game":1,"title":"Planted","icon_loaded":true})");
    ASSERT_TRUE(rt::Files::writeBytes(elsewhere / "1/ico.ibm", iconPng(0xFFE8452C)));
    writeText(cacheDir() / "8/2/info.jsn", entry("8", "2").dump());
    writeText(listFile(), "7_1,8_2");
    fs::create_directory_symlink(elsewhere, cacheDir() / "7");
    const std::set<std::string> planted = filesUnder(elsewhere);

    makeApp();
    EXPECT_EQ(m_app->viewList(), std::vector<std::string>{"8_2"});
    nlohmann::json games = nlohmann::json::array({entry("7", "1"), entry("8", "2")});
    merge({{"total", 2}, {"games", games}});
    waitForDownloads();
    EXPECT_TRUE(m_app->getGameInfo(1)->icon_bmp); // 7_1 is shown from its download
    EXPECT_EQ(filesUnder(elsewhere), planted);
    EXPECT_NE(rt::Files::readText(elsewhere / "1/info.jsn").value().find("Planted"), std::string::npos);
    EXPECT_TRUE(rt::Files::exists(cacheDir() / "8/2/ico.ibm"));

    // The whole shared folder a link: the games keep their cache in the app's own storage.
    startRun();
    fs::remove_all(cacheDir());
    fs::create_directory_symlink(elsewhere, cacheDir());
    const fs::path installed = m_folder.path / "documents/quillorainstalledList";
    fs::create_directory_symlink(elsewhere, installed);
    writeText(elsewhere / "installedGames.str", "planted1");
    makeApp();
    EXPECT_FALSE(m_app->cache().externalWrite());
    EXPECT_EQ(m_app->cache().folder(), m_folder.path / "app" / game::MoreGamesApp::DIRECTORY);
    game::StorageInstalledGames storage(moregamestest::kKey);
    EXPECT_FALSE(storage.externalWrite());
    EXPECT_EQ(storage.istalledGames(), moregamestest::kKey);
    merge({{"total", 1}, {"games", nlohmann::json::array({entry("8", "3")})}});
    waitForDownloads();
    EXPECT_EQ(filesUnder(elsewhere), (std::set<std::string>{"1/ico.ibm", "1/info.jsn", "installedGames.str"}));
    EXPECT_EQ(rt::Files::readText(elsewhere / "installedGames.str").value(), "planted1");
}

// A record naming a file of the device as its icon: the download is refused like any address that is not web,
// attempt after attempt.
TEST_F(SharedFolderSafetyTest, ARecordNamingALocalFileAsItsIconNeverLoadsIt) {
    const fs::path picture = m_folder.path / "private.png";
    ASSERT_TRUE(rt::Files::writeBytes(picture, iconPng(0xFFE8452C)));
    nlohmann::json record = {{"campaign_id", 7},
                             {"id_game", 1},
                             {"title", "Local"},
                             {"icon_loaded", false},
                             {"icon_url", "file://" + picture.string()}};
    writeText(cacheDir() / "7/1/info.jsn", record.dump());
    writeText(listFile(), "7_1");
    makeApp();
    ASSERT_EQ(m_app->iconQueue().size(), 1u);
    ASSERT_TRUE(waitFor([this] { return m_app->getGameInfo(0)->icon_load_try >= 3; }));
    m_run->advanceFrames(5);
    EXPECT_EQ(m_app->getGameInfo(0)->icon_bmp, nullptr);
    EXPECT_FALSE(m_app->getGameInfo(0)->icon_loaded);
    EXPECT_FALSE(rt::Files::exists(cacheDir() / "7/1/ico.ibm"));
}

} // namespace
