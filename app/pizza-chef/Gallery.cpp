/*
 * Renders the gallery's pictures by bringing up one screen at a time in a throwaway headless run.
 * Gallery::write pairs each language index with each entry of screens() and builds a GalleryRun
 * for the pair, whose constructor prepares storage, art, backdrop and language. GalleryRun::show
 * then calls the entry's function, lets time pass, and writePicture draws the stage as it stands.
 * The show functions hand their objects to GalleryRun::keep, because their local pointers end
 * before the picture is taken. The library is shared by the runs and must outlive them.
 */
#include "Gallery.h"

#include "LeaveUi.h"
#include "RateBoxExample.h"
#include "ads/AdLoadingScreen.h"
#include "localization/LocQUILLORA.h"
#include "publisher/MoreGamesApp.h"
#include "publisher/View.h"
#include "publisher/construct/PromotionBanner.h"
#include "sim/AdNetwork.h"
#include "sim/RatingPlugin.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/commonLink/MenuShow.h"
#include "webgame/utils/Assets.h"

#include "runtime/core/Value.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/io/Directories.h"
#include "runtime/library/Library.h"
#include "runtime/render/CairoRenderer.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace pizza {

namespace {

// A game key of the publisher service's form; nothing is sent with it.
constexpr const char* kGameKey = "00000000000000000000000000000000";
// The games the more-games screen and the banner show: names of several lengths, every other one featured; as
// many as the screen shows without scrolling.
constexpr const char* kGameNames[] = {"Pizza Chef",    "Cupcake Bakery", "Ice Cream Truck",
                                      "Candy Factory", "Soup Kitchen",   "Pancake Party"};

// Ids count from 1, so odd ones are featured: "Pizza Chef" gets id 1 and featured 1, "Cupcake
// Bakery" id 2 and featured 0. The id also serves as priority and ends the market address.
rt::Value moreGamesList() {
    rt::Value::List games;
    int id = 1;
    for (const char* name : kGameNames) {
        games.push_back(rt::Value::Map{{"campaign_id", 1},
                                       {"id_game", id},
                                       {"title", name},
                                       {"icon_url", ""},
                                       {"market_url", "https://store.example/app" + std::to_string(id)},
                                       {"priority", id},
                                       {"featured", id % 2}});
        ++id;
    }
    // The total is taken from the list itself, so it stays right when a name is added to or
    // removed from kGameNames.
    return rt::Value::Map{{"total", static_cast<int>(games.size())}, {"games", games}};
}

// Takes the three names after the first: k = 0 gives game 20 with "Cupcake Bakery", k = 2 gives
// game 22 with "Candy Factory". The k + 1 index needs kGameNames to hold at least four names.
rt::Value bannerCampaign() {
    rt::Value::List games;
    for (int k = 0; k < 3; ++k)
        games.push_back(rt::Value::Map{{"game_id", 20 + k},
                                       {"campaign_id", 1},
                                       {"icon", ""},
                                       {"market_url", "https://store.example/app" + std::to_string(k)},
                                       {"name", kGameNames[k + 1]}});
    return rt::Value::Map{{"total", static_cast<int>(games.size())}, {"games", games}};
}

// Creates the leave screen inside an update and keeps it for the run. It is returned as well,
// since showBanner needs its banner parameters.
std::shared_ptr<game::LeaveUi> leaveScreen(GalleryRun& run) {
    std::shared_ptr<game::LeaveUi> screen;
    run.runtime().update([&] { screen = game::LeaveUi::create(run.runtime().stage(), nullptr); });
    run.keep(screen);
    return screen;
}

// The screen has to exist before the key is sent, as the key press is what brings up the prompt.
void showLeave(GalleryRun& run) {
    leaveScreen(run);
    run.runtime().key(rt::Keyboard::BACK);
}

void showPaused(GalleryRun& run) {
    leaveScreen(run);
    run.runtime().deactivate();
}

// The plugin and the text lookup are put in place before the prompt is created, so that its dialog
// can use both. The language was already chosen by the GalleryRun constructor, so loc.language()
// is that of the picture.
void showRating(GalleryRun& run) {
    run.keep(sim::RatingPlugin::install());
    game::LocQUILLORA& loc = game::LocQUILLORA::INS();
    game::RateBoxExample::setGameLocalization([&loc](const std::string& key) { return loc.getTxt(key); },
                                              loc.language());
    std::shared_ptr<game::RateBoxExample> prompt;
    run.runtime().update([&] {
        prompt = game::RateBoxExample::create();
        prompt->showRatingDialog();
    });
    run.keep(prompt);
}

// Progress is set by hand to a fixed 0.6, so the pictures of all languages show the same state.
void showLoading(GalleryRun& run) {
    rt::Stage& stage = run.runtime().stage();
    std::shared_ptr<game::AdLoadingScreen> screen;
    run.runtime().update([&] {
        screen = std::make_shared<game::AdLoadingScreen>(stage, stage.stageWidth(), stage.stageHeight());
        screen->setProgress(0.6);
    });
    run.keep(screen);
}

// The list is handed straight to the app before its view is shown, so no server is asked, and the
// callback passed to the constructor does nothing.
void showMoreGames(GalleryRun& run) {
    std::shared_ptr<game::MoreGamesApp> app;
    run.runtime().update([&] {
        app = std::make_shared<game::MoreGamesApp>(kGameKey, [](int, int, const std::string&) {});
        app->newGamesListFromServer(moreGamesList());
        app->view().show(run.runtime().stage());
    });
    run.keep(app);
}

// The banner as the game shows it: inside the leave screen, at the leave screen's placement.
void showBanner(GalleryRun& run) {
    // The prompt is brought up first, because the banner is built into that screen with the
    // parameters the screen itself gives.
    auto screen = leaveScreen(run);
    run.runtime().key(rt::Keyboard::BACK);
    auto banner = std::make_shared<game::PromotionBanner>();
    run.keep(banner);
    run.runtime().update([&] {
        banner->loadBannerImages(bannerCampaign());
        game::BannerParams params = screen->bannerParams();
        banner->construct(*screen, params);
    });
}

// The menu overlay of the cooking scenes, its panel asked for on the bus as a step asks for it, and its appear
// animation played to the end.
void showMenu(GalleryRun& run, int panel) {
    std::shared_ptr<rt::DisplayObject> menu;
    run.runtime().update([&] {
        // The overlay goes on the stage before the message is sent, so that it is there when its
        // panel is asked for.
        menu = run.runtime().symbols()->create("MenuShow");
        run.runtime().stage().addChild(menu);
        game::API::eventListener().send(game::GameType::SHOW_MENU, rt::Value(panel));
    });
    run.keep(menu);
    run.runtime().advanceFrames(30);
}

void showGoodJob(GalleryRun& run) { showMenu(run, game::MenuShow::GOOD_JOB_PANEL); }

void showPause(GalleryRun& run) { showMenu(run, game::MenuShow::PAUSE_PANEL); }

std::shared_ptr<sim::AdNetwork> adNetwork(GalleryRun& run) {
    auto network = sim::AdNetwork::install({.loadDelayMs = 0});
    run.keep(network);
    return network;
}

void showTestAd(GalleryRun& run) {
    auto network = adNetwork(run);
    network->createInterstitial("unit");
    network->loadInterstitial({});
    run.runtime().advanceTime(1);
    network->showInterstitial();
}

void showPrize(GalleryRun& run) {
    auto network = adNetwork(run);
    network->createRewarded();
    network->loadRewarded("unit", {});
    run.runtime().advanceTime(1);
    network->showRewarded();
}

void showTestBanner(GalleryRun& run) {
    auto network = adNetwork(run);
    network->createBanner("unit", rt::AdExtension::BannerSize::SmartBanner);
    network->setBannerAlignment(rt::AdExtension::HorizontalAlign::Center, rt::AdExtension::VerticalAlign::Bottom);
    network->loadBanner({});
    run.runtime().advanceTime(1);
    network->showBanner();
}

} // namespace

// The names become file names, so they must differ within the list. "paused" and "pause" are two
// screens: the leave screen after losing focus, and the cooking menu's pause panel.
const std::vector<Gallery::Screen>& Gallery::screens() {
    static const std::vector<Screen> list = {
        {"leave", showLeave},      {"paused", showPaused},        {"rating", showRating},
        {"loading", showLoading},  {"more-games", showMoreGames}, {"banner", showBanner},
        {"test-ad", showTestAd},   {"prize", showPrize},          {"test-banner", showTestBanner},
        {"good-job", showGoodJob}, {"pause", showPause},
    };
    return list;
}

// Reads the languages inside a short run of its own, with language 0 current. A folder's position
// in the result is the index that write() later passes to GalleryRun, so the order must not be
// changed here.
std::vector<std::string> Gallery::languageFolders(rt::Library& library) {
    GalleryRun run(library, 0);
    std::vector<std::string> folders;
    for (const game::LocLanguage& language : game::LocQUILLORA::INS().languages())
        folders.push_back(language.iconLabel);
    return folders;
}

// Stops at the first picture that fails; those already written stay on disk.
bool Gallery::write(const std::filesystem::path& dir) const {
    std::vector<std::string> folders = languageFolders(m_library);
    for (size_t language = 0; language < folders.size(); ++language) {
        std::error_code error;
        // A failure here is not reported by itself: it shows when the first picture in that folder
        // cannot be written.
        std::filesystem::create_directories(dir / folders[language], error);
        for (const Screen& screen : screens()) {
            // Built inside the inner loop, so that one screen's state is gone before the next is
            // made.
            GalleryRun run(m_library, language);
            run.show(screen);
            std::filesystem::path file = dir / folders[language] / (screen.name + ".png");
            if (!run.writePicture(file)) {
                std::cerr << "pizza-chef: cannot write " << file << "\n";
                return false;
            }
        }
    }
    return true;
}

// --- one run ---

GalleryRun::Storage::Storage() {
    // The process id keeps programs running at the same time apart, and the counter keeps apart
    // the runs of one program: process 4321 uses pizza-chef-gallery-4321-0, then -1.
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("pizza-chef-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

GalleryRun::Storage::~Storage() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// m_storage is declared before m_runtime, so the folder exists before the runtime starts and is
// removed only after the runtime is gone. The root is set first, before anything here could touch
// a store.
GalleryRun::GalleryRun(rt::Library& library, size_t language) {
    m_runtime.singleton<rt::Directories>().setRoot(m_storage.path);
    m_runtime.setSymbols(&library);
    game::Assets::setLibrary(&library);
    m_runtime.update([&] {
        // The kitchen's wood behind the screens, so that their panels stand out as they do over the game.
        auto backdrop = rt::make<rt::Shape>();
        backdrop->graphics().beginFill(0xB9783F);
        backdrop->graphics().drawRect(0, 0, m_runtime.stage().stageWidth(), m_runtime.stage().stageHeight());
        backdrop->graphics().endFill();
        // Added before any screen, so that what the screens add to the stage later is drawn over
        // it.
        m_runtime.stage().addChild(backdrop);
        game::LocQUILLORA::INS().changeLang(language);
    });
}

GalleryRun::~GalleryRun() {
    // The screen's objects go while the run that made them still exists.
    m_kept.clear();
}

void GalleryRun::show(const Gallery::Screen& screen) {
    screen.show(*this);
    // Time for what the screen starts between ticks (ads open a tick after they are asked for) and a first frame
    // of its animations.
    m_runtime.advanceTime(100);
    m_runtime.advanceFrames(2);
}

bool GalleryRun::writePicture(const std::filesystem::path& file) {
    // A new renderer for each picture has no earlier frame to build on, so the stage is drawn
    // whole.
    rt::CairoRenderer renderer;
    renderer.render(m_runtime.stage());
    return renderer.writePNG(file.string());
}

} // namespace pizza
