// The game's storage failing under it: folders that cannot be written (a regular file where the folder should be,
// which stops root too), a full disk (a file size limit, which binds root too), and files that are cut short or
// corrupted between runs. Every part that keeps files — the consent values, the privacy text, the installed-games
// list, the publisher client's data, the more-games cache — must go on with what it has in memory, report the
// failure in the log, never leave a half-written file, and read damaged files as missing.

#include "game/privacy/GateFixtures.h"
#include "game/publisher/MoreGamesFixture.h"

#include "privacy/PrivacyFiles.h"
#include "privacy/PrivacyPanel.h"
#include "privacy/PrivacyPolicy.h"
#include "publisher/StorageInstalledGames.h"
#include "publisher/utils/Data.h"

#include "runtime/display/TextField.h"
#include "runtime/io/Files.h"
#include "runtime/io/LocalStore.h"
#include "runtime/io/ValueJson.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using game::PrivacyPolicy;

namespace {

constexpr const char* kKey = "5d41402abc4b2a76b9719d911017c592";
const std::string kPolicyText = "<p>" + std::string(3100, 'p') + "</p>";

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeRaw(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Every regular file under the folder with its content.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = contentOf(entry.path());
    return files;
}

// While it lives, no file of the process may grow past the limit: writes past it fail (EFBIG) as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit small = m_previous;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    void (*m_signal)(int);
    rlimit m_previous{};
};

// One start of the game's storage users, on the folder and the consent server of the fixtures: the consent gate
// with a description that leaves at once, the privacy panel, the installed-games list and the client's data.
struct StorageRun {
    StorageRun(const fs::path& folder, game::test::GateServer& server) : run(folder, server) {
        run.runtime->update([&] {
            PrivacyPolicy::INS().allFormsClosedFun = [this] { ++closed; };
            PrivacyPolicy::INS().init(*run.root, 1024, 680);
            panel = game::PrivacyPanel::make();
            installed = std::make_unique<game::StorageInstalledGames>(kKey);
            game::Data::save("UDID", rt::Value("device-1"));
        });
    }
    ~StorageRun() {
        installed.reset();
        panel.reset();
    }
    // The gate handed back and the panel's download ended.
    bool settled() {
        return run.runUntil([&] { return closed == 1 && !panel->loading(); });
    }

    game::test::GateRun run;
    std::shared_ptr<game::PrivacyPanel> panel;
    std::unique_ptr<game::StorageInstalledGames> installed;
    int closed = 0;
};

class StorageFaultsTest : public ::testing::Test {
protected:
    StorageFaultsTest() { m_server.setPrivacyText(kPolicyText, 200); }

    iotest::TempFolder m_folder;
    game::test::GateServer m_server;
};

TEST_F(StorageFaultsTest, FoldersThatCannotBeWrittenLeaveTheGameRunningOnWhatItHolds) {
    // A regular file where each of the three folders should be: nothing can be made under them, even by root.
    for (const char* folder : {"app", "documents", "home"})
        writeRaw(m_folder.path / folder, "not a folder");
    StorageRun start(m_folder.path, m_server);
    ASSERT_TRUE(start.settled());

    EXPECT_EQ(start.panel->field().text(), std::string(3100, 'p')); // shown, though it cannot be kept
    EXPECT_TRUE(start.run.runtime->log().contains("[PrivacyPolicy] cannot write privacypolicy.ptx"));
    EXPECT_EQ(start.installed->keys(), std::vector<std::string>{kKey});
    EXPECT_FALSE(start.installed->externalWrite());
    EXPECT_TRUE(start.run.runtime->log().contains("[QuilLora] ERROR in StorageInstalledGames function saveStringFile"));
    EXPECT_TRUE(start.run.runtime->log().contains("LocalStore QuilLora_data: flush failed"));
    EXPECT_EQ(game::Data::load("UDID"), std::optional<rt::Value>(rt::Value("device-1"))); // kept for this run
    // The consent values live on in memory: leaving marked the report as due, though the store cannot keep it.
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_callback"), rt::Value(1));
    for (const char* folder : {"app", "documents", "home"})
        EXPECT_EQ(contentOf(m_folder.path / folder), "not a folder");
}

TEST_F(StorageFaultsTest, TheMoreGamesCacheFallsBackToAppStorageAndThenToMemory) {
    moregamestest::gameArt();
    struct Case {
        const char* blocked;
        bool cached;
    } cases[] = {{"documents", true}, {"app", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        fs::remove_all(m_folder.path);
        fs::create_directories(m_folder.path);
        writeRaw(m_folder.path / "documents", "not a folder");
        if (std::string(c.blocked) == "app") writeRaw(m_folder.path / "app", "not a folder");
        rt::HeadlessRuntime run;
        run.singleton<rt::Directories>().setRoot(m_folder.path);
        run.setSymbols(&moregamestest::gameArt());
        game::Assets::setLibrary(&moregamestest::gameArt());
        std::shared_ptr<game::MoreGamesApp> app;
        run.update([&] {
            app = std::make_shared<game::MoreGamesApp>(kKey, [](int, int, const std::string&) {});
            app->newGamesListFromServer(iotest::value(moregamestest::serviceList(3)));
        });
        EXPECT_FALSE(app->cache().externalWrite());
        EXPECT_EQ(app->viewList().size(), 3u);
        EXPECT_EQ(app->cache().readList().size(), c.cached ? 3u : 0u);
        EXPECT_EQ(run.log().contains("[QuilLora] ERROR in MoreGamesApp function saveStringFile"), !c.cached);
        app.reset();
    }
}

TEST_F(StorageFaultsTest, AFullDiskFailsEveryWriteWithoutTouchingTheOldFiles) {
    {
        StorageRun first(m_folder.path, m_server);
        ASSERT_TRUE(first.settled());
    }
    const auto before = snapshot(m_folder.path);
    ASSERT_TRUE(before.count("app/privacyPolicyKestrova/privacypolicy.ptx"));
    ASSERT_TRUE(before.count("app/stores/QuilLora_data.json"));

    m_server.setPrivacyText("<p>" + std::string(5000, 'n') + "</p>", 200);
    {
        // Each write would grow a file past 16 bytes; only the empty probe files fit.
        FileSizeLimit full(16);
        StorageRun second(m_folder.path, m_server);
        ASSERT_TRUE(second.settled());
        second.run.runtime->update([] { game::Data::save("UDID", rt::Value(std::string(100, 'd'))); });
        EXPECT_EQ(game::Data::load("UDID"), std::optional<rt::Value>(rt::Value(std::string(100, 'd'))));
        EXPECT_EQ(second.panel->field().text(), std::string(5000, 'n'));
        EXPECT_TRUE(second.run.runtime->log().contains("LocalStore QuilLora_data: flush failed"));
        EXPECT_TRUE(second.run.runtime->log().contains("[PrivacyPolicy] cannot write privacypolicy.ptx"));
    }
    // Every file is as it was, and no temporary is left.
    EXPECT_EQ(snapshot(m_folder.path), before);

    // With room again the next start writes what it has.
    StorageRun third(m_folder.path, m_server);
    ASSERT_TRUE(third.settled());
    EXPECT_EQ(*game::PrivacyFiles::read(game::PrivacyFiles::POLICY_FILE), third.panel->field().htmlText());
}

// What a damaged file can look like.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string&);
};
const Damage kDamages[] = {
    {"cut in half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"cut to one byte", [](const std::string& s) { return s.substr(0, 1); }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"bytes flipped",
     [](const std::string& s) {
         std::string out = s;
         for (size_t i = 0; i < out.size(); i += 3)
             out[i] = static_cast<char>(~out[i]);
         return out;
     }},
    {"zeroed", [](const std::string& s) { return std::string(s.size(), '\0'); }},
    {"length prefix too large",
     [](const std::string& s) {
         std::string out = s;
         if (out.size() >= 2) out[0] = out[1] = '\xFF';
         return out;
     }},
};

TEST_F(StorageFaultsTest, DamagedFilesReadAsMissingAndWhatTheNextStartWritesIsWhole) {
    {
        StorageRun first(m_folder.path, m_server);
        ASSERT_TRUE(first.settled());
        first.run.runtime->update([&] { PrivacyPolicy::INS().saveAgree(); });
    }
    const auto good = snapshot(m_folder.path);
    ASSERT_GE(good.size(), 5u);
    for (const auto& [file, content] : good) {
        if (content.empty()) continue; // the probe files carry nothing
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(file + ", " + damage.name);
            for (const auto& [other, otherContent] : good)
                writeRaw(m_folder.path / other, otherContent);
            writeRaw(m_folder.path / file, damage.apply(content));
            {
                StorageRun damaged(m_folder.path, m_server);
                ASSERT_TRUE(damaged.settled());
                EXPECT_EQ(damaged.panel->field().text(), std::string(3100, 'p'));
                EXPECT_EQ(damaged.installed->keys().back(), kKey);
                EXPECT_EQ(game::Data::load("UDID"), std::optional<rt::Value>(rt::Value("device-1")));
            }
            // Every file that start wrote reads whole (a damaged store was set aside as .corrupt and written
            // afresh); a damaged file that nothing needed to change stays as it was, read as missing.
            for (const auto& [name, text] : snapshot(m_folder.path)) {
                if (name.ends_with(".corrupt") || text.empty()) continue;
                if (name == file && text == damage.apply(content)) continue;
                if (name.ends_with(".json")) {
                    EXPECT_TRUE(rt::ValueJson::read(text).has_value()) << name;
                } else {
                    std::vector<uint8_t> bytes(text.begin(), text.end());
                    EXPECT_TRUE(rt::Files::decodeText(bytes).ok()) << name;
                }
            }
            fs::remove_all(m_folder.path);
            fs::create_directories(m_folder.path);
        }
    }
}

} // namespace
