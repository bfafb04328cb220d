// The whole product end to end: the game as the runner starts it (the real art, the desktop extensions, the
// network paced as on a device), played by the autoplay bot against a real devservices process, with the app
// storage in a folder of the test that a second run reopens.

#include "app/DevServicesProcess.h"
#include "support/TempFolder.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
#include "LeaveUi.h"
#include "Runner.h"
#include "autoplay/AutoPlayer.h"
#include "publisher/QuilLora.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/render/CairoRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

using apptest::DevServices;

// One request of the devservices record.
struct Request {
    std::string method;
    std::string path;
    std::string route() const {
        static const std::regex r(R"([?&]r=([^&]+))");
        std::smatch m;
        return std::regex_search(path, m, r) ? m[1].str() : path.substr(0, path.find('?'));
    }
    // The query's keys in their order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        size_t q = path.find('?');
        if (q == std::string::npos) return out;
        std::string query = path.substr(q + 1);
        for (size_t at = 0; at <= query.size();) {
            size_t amp = query.find('&', at);
            std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
            if (!pair.empty()) out.push_back(pair.substr(0, pair.find('=')));
            if (amp == std::string::npos) break;
            at = amp + 1;
        }
        return out;
    }
    std::string value(const std::string& key) const {
        std::regex r("[?&]" + key + "=([^&]*)");
        std::smatch m;
        return std::regex_search(path, m, r) ? m[1].str() : "";
    }
};

std::vector<Request> readRecord(const fs::path& file) {
    std::vector<Request> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line);
        out.push_back({json.value("method", ""), json.value("path", "")});
    }
    return out;
}

int countRoute(const std::vector<Request>& record, const std::string& route) {
    int n = 0;
    for (const auto& r : record)
        n += r.route() == route;
    return n;
}

// The game in this process, started as the runner starts it, with the bot playing.
class GameRun {
public:
    GameRun(const fs::path& storage, const std::string& services) : m_runner(options(storage, services)) {
        m_runner.configure(runtime);
        if (!m_runner.showRoot(runtime)) throw std::runtime_error("the game did not start");
        game::AutoPlayer::Options botOptions;
        bot = std::make_unique<game::AutoPlayer>(runtime, botOptions);
        bot->attach();
        runtime.singleton<rt::UrlOpener>().setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    game::GameMain& root() { return *dynamic_cast<game::GameMain*>(runtime.stage().getChildAt(0)); }
    // Runs frames, the network paced as in a headless run, until done (checked after each frame) or the limit.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            pizza::Runner::paceNetwork(runtime);
            runtime.advanceFrames(1);
            if (done()) return true;
        }
        return false;
    }
    void runFrames(int frames) {
        runUntil([] { return false; }, frames);
    }
    // The step indices in the order they started.
    std::vector<int> steps() {
        std::vector<int> out;
        const std::string prefix = "[currentStep:] ";
        for (const auto& line : runtime.log().lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
        return out;
    }
    int mainFrame() {
        auto* main = root().getChildByNameAs<rt::MovieClip>("main");
        return main ? main->currentFrame() : 0;
    }
    void pressKey(uint32_t code) { runtime.key(code); }
    // With $PIZZA_SHOTS_DIR set, the stage as it is now goes to NAME.png there, to be looked at.
    void keepShot(const std::string& name) {
        const char* dir = std::getenv("PIZZA_SHOTS_DIR");
        if (!dir) return;
        rt::CairoRenderer renderer;
        renderer.render(runtime.stage());
        EXPECT_TRUE(renderer.writePNG((fs::path(dir) / (name + ".png")).string()));
    }
    // A finger's tap: down, a frame, up.
    void tapOn(const rt::DisplayObject& object) {
        rt::Rectangle box = object.getBounds(&runtime.stage());
        runtime.press(box.x + box.width / 2, box.y + box.height / 2);
        runtime.advanceFrames(1);
        runtime.release(box.x + box.width / 2, box.y + box.height / 2);
    }
    void clickOn(const rt::DisplayObject& object) {
        rt::Rectangle box = object.getBounds(&runtime.stage());
        runtime.click(box.x + box.width / 2, box.y + box.height / 2);
    }

    rt::HeadlessRuntime runtime;
    std::unique_ptr<game::AutoPlayer> bot;
    // The addresses the game asked the platform to open.
    std::vector<std::string> opened;

private:
    static pizza::RunnerOptions options(const fs::path& storage, const std::string& services) {
        pizza::RunnerOptions o;
        o.mode = pizza::RunnerOptions::Mode::Headless;
        o.storage = storage;
        o.services = services;
        o.autoplay = true;
        o.ads.loadDelayMs = 100;
        return o;
    }
    pizza::Runner m_runner;
};

struct EndToEnd : ::testing::Test {
    rt::test::TempFolder folder{"e2e"};
    const fs::path& dir = folder.path;
};

// Twenty steps and the replay, about 150 s of play at 30 fps, with the popups and the interstitials.
constexpr int kPlayThroughFrames = 30 * 400;

} // namespace

// First start on an empty device: the consent popups show and the bot answers them, the consent is reported, the
// client authenticates once, the twenty steps play with interstitials after the title and the fourth turn, the end
// step's button opens the more-games screen with the thirty games, a tap on a game opens its store page and reports
// the click, the back key closes the screen without the leave prompt; the back key then brings up the leave prompt with
// the service's banner, "no" goes back, and the game replays. A second start on the same storage shows no popup, asks
// no description, sends the stored device id and takes the more-games icons from the cache.
TEST_F(EndToEnd, FirstRunAnswersConsentAndPlaysSecondRunStartsFromTheStoredState) {
    const fs::path record1 = dir / "first.jsonl", record2 = dir / "second.jsonl", storage = dir / "storage";
    {
        DevServices services({"--port", "0", "--record", record1.string()});
        ASSERT_FALSE(services.base().empty()) << services.firstLine();
        GameRun run(storage, services.base());
        const int interstitialsBefore = game::AdMobAsV3::interstialShowedUp();

        ASSERT_TRUE(run.runUntil([&] { return run.runtime.log().contains(" +++[CONSENT_ACQUIRE]:!!!!"); }, 30 * 120));
        ASSERT_TRUE(run.runUntil([&] { return run.mainFrame() == 20; }, kPlayThroughFrames));
        std::vector<int> expected;
        for (int step = 0; step < 20; ++step)
            expected.push_back(step);
        EXPECT_EQ(run.steps(), expected);
        EXPECT_EQ(game::AdMobAsV3::interstialShowedUp() - interstitialsBefore, 2); // after the title and the 4th turn

        // The more-games screen from the end step's button, then the back key twice.
        run.bot->detach();
        run.runFrames(60);
        auto* more = run.root().getChildByNameAs<rt::MovieClip>("main")->getChildByName("btnMoreGame");
        ASSERT_NE(more, nullptr);
        run.clickOn(*more);
        run.runFrames(90);
        run.keepShot("e2e-moregames");
        EXPECT_EQ(
            std::count(game::QuilLora::moreGamesAppList().begin(), game::QuilLora::moreGamesAppList().end(), ',') + 1,
            30);
        // A tap on the first game opens its store page (recorded here, where a device would leave for the store).
        rt::DisplayObject* install = game::findDescendant(run.runtime.stage(), "btnInstall");
        ASSERT_NE(install, nullptr);
        run.tapOn(*install);
        run.runFrames(10);
        ASSERT_EQ(run.opened.size(), 1u);
        EXPECT_TRUE(run.opened[0].starts_with("https://store.example.com/games/")) << run.opened[0];
        EXPECT_TRUE(run.root().QuilLoraOutClick());
        run.pressKey(rt::Keyboard::BACK);
        run.runFrames(10);
        ASSERT_NE(run.root().leaveui(), nullptr);
        EXPECT_EQ(run.root().leaveui()->parent(), nullptr); // the back key closed the screen, not the game
        run.pressKey(rt::Keyboard::BACK);
        run.runFrames(60);
        run.keepShot("e2e-leave");
        EXPECT_NE(run.root().leaveui()->parent(), nullptr);
        run.clickOn(*game::findDescendant(*run.root().leaveui(), "leaveui_no")); // "no": back to the game
        run.runFrames(10);
        EXPECT_EQ(run.root().leaveui()->parent(), nullptr);

        run.bot->attach();
        ASSERT_TRUE(run.runUntil([&] { return run.steps().size() > 20; }, 30 * 60)) << [&] {
            std::string tail;
            const auto& lines = run.runtime.log().lines();
            for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
                tail += lines[i] + "\n";
            return tail;
        }();
        EXPECT_EQ(run.steps().back(), 0);
    }
    const std::vector<Request> first = readRecord(record1);
    ASSERT_FALSE(first.empty());

    // The consent: the description, then the report of the player's answers (the age the bot gave).
    auto description = std::find_if(first.begin(), first.end(), [](const Request& r) {
        return r.path.starts_with("/consent.php?&application_id=");
    });
    ASSERT_NE(description, first.end());
    auto report = std::find_if(description + 1, first.end(),
                               [](const Request& r) { return r.path.starts_with("/consent.php?int_"); });
    ASSERT_NE(report, first.end());
    EXPECT_EQ(report->value("int_agree"), "1");
    EXPECT_NE(report->value("int_age"), "null");
    const std::vector<std::string> reportKeys = report->keys();
    EXPECT_EQ(std::count(reportKeys.begin(), reportKeys.end(), "int_from_menu"), 0);

    // The service: one auth, in the protocol's key order, then the impressions and the more-games impression.
    ASSERT_EQ(countRoute(first, "getAuth/index"), 1);
    auto auth = std::find_if(first.begin(), first.end(), [](const Request& r) { return r.route() == "getAuth/index"; });
    EXPECT_GT(auth, report); // the client starts once consent is settled
    EXPECT_EQ(auth->keys(),
              (std::vector<std::string>{"r", "key", "install", "udid", "instantiate", "installed_games"}));
    EXPECT_EQ(auth->value("installed_games"), "null");
    const std::string udid = auth->value("udid");
    EXPECT_NE(udid, "null");
    auto moreImpression = std::find_if(first.begin(), first.end(),
                                       [](const Request& r) { return r.route() == "sendData/moreappsImpression"; });
    ASSERT_NE(moreImpression, first.end());
    EXPECT_GT(moreImpression, auth);
    EXPECT_EQ(moreImpression->keys(), (std::vector<std::string>{"r", "id_campaigns", "master_id", "device_id"}));
    auto click = std::find_if(first.begin(), first.end(),
                              [](const Request& r) { return r.route() == "sendData/moreappsClick"; });
    ASSERT_NE(click, first.end());
    EXPECT_GT(click, moreImpression);
    EXPECT_EQ(click->keys(), (std::vector<std::string>{"r", "id_campaign", "game_id", "master_id", "device_id"}));
    EXPECT_EQ(countRoute(first, "sendData/moreappsClick"), 1);
    auto bannerImpression =
        std::find_if(first.begin(), first.end(), [](const Request& r) { return r.route() == "sendData/impression"; });
    ASSERT_NE(bannerImpression, first.end()); // the leave screen's banner
    EXPECT_GT(bannerImpression, auth);

    // The icons the first run fetched for the more-games screen, which it kept in its cache.
    std::set<std::string> iconsFetched;
    for (const auto& r : first)
        if (r.path.starts_with("/images/uploads/icon_")) iconsFetched.insert(r.path);
    EXPECT_FALSE(iconsFetched.empty());

    {
        DevServices services({"--port", "0", "--record", record2.string()});
        GameRun run(storage, services.base());
        ASSERT_TRUE(run.runUntil([&] { return run.steps().size() == 1; }, 30 * 30));
        EXPECT_LT(run.runtime.getTimer(), 7000); // the stored consent: the preloader's five seconds and its check
        run.runFrames(30 * 3);
    }
    const std::vector<Request> second = readRecord(record2);
    for (const auto& r : second)
        EXPECT_FALSE(r.path.starts_with("/consent.php?&application_id=")) << r.path;
    ASSERT_EQ(countRoute(second, "getAuth/index"), 1);
    auto auth2 =
        std::find_if(second.begin(), second.end(), [](const Request& r) { return r.route() == "getAuth/index"; });
    EXPECT_EQ(auth2->value("udid"), udid);
    EXPECT_EQ(auth2->value("install"), "false");        // the id is the stored one
    EXPECT_EQ(auth2->value("installed_games"), "null"); // the first auth of a run sends none
    // Only the promotion banner's three icons are fetched again (the banner keeps no cache); the more-games
    // screen's icons come from the cache.
    std::set<std::string> iconsAgain;
    for (const auto& r : second)
        if (r.path.starts_with("/images/uploads/icon_")) iconsAgain.insert(r.path);
    EXPECT_LE(iconsAgain.size(), 3u);
    EXPECT_GT(iconsFetched.size(), iconsAgain.size() + 5);
}
