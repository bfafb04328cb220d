#include "GameMain.h"

#include "AdMobAsV3.h"
#include "BootUp.h"
#include "LeaveUi.h"
#include "game/support/GameArt.h"
#include "game/support/ServicesOnLoopback.h"
#include "game/webgame/ShellArt.h"
#include "publisher/QuilLora.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/utils/ArtChild.h"

#include "ServiceEndpoints.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/IoFixtures.h"
#include "runtime/sound/SoundMixer.h"
#include "sim/AdNetwork.h"
#include "sim/RatingPlugin.h"
#include "sim/TestAdScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

using namespace game;
using test::GameArt;

namespace {

std::string loaderText(GameArt& art) { return artChild<rt::TextField>(*art.root->bar_content(), "Loader_txt").text(); }

double barScale(GameArt& art) {
    auto& loadbar = artChild<rt::DisplayObjectContainer>(*art.root->bar_content(), "loadbar");
    return artChild<rt::DisplayObject>(loadbar, "bar").scaleX();
}

// Which desktop stand-ins a run installs before its start.
enum class Ads { None, Network };

// A run that has reached the title step.
struct Started {
    explicit Started(Ads ads = Ads::None, bool withMidLoading = true) : art(withMidLoading) {
        if (ads == Ads::Network) network = sim::AdNetwork::install();
        art.start();
        EXPECT_TRUE(art.reachGame());
    }
    GameArt art;
    std::shared_ptr<sim::AdNetwork> network;
};

// A consent service that holds its description until the test lets it go: the player's first run, with the
// answer slow to come. The description settles consent at once.
class HeldConsentServer {
public:
    HeldConsentServer()
        : m_server([this](httplib::Server& server) {
              server.Get("/consent.php", [this](const httplib::Request& request, httplib::Response& response) {
                  if (request.has_param("application_id")) {
                      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                      while (!m_released && std::chrono::steady_clock::now() < deadline)
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      ++m_answered;
                  }
                  response.set_content(
                      request.has_param("application_id") ? "onStart:' int_iba=1; int_agree=1; goto=game;'" : "ok",
                      "text/plain");
              });
          }) {}
    ~HeldConsentServer() { m_released = true; }

    std::string base() const { return m_server.url("/"); }
    void release() { m_released = true; }
    int answered() const { return m_answered; }

private:
    std::atomic<bool> m_released{false};
    std::atomic<int> m_answered{0};
    iotest::TestServer m_server;
};

} // namespace

// Consent kept open for four seconds (the service's answer is slow, though within the consent engine's wait):
// nothing counts meanwhile and the service client is not started; then 150 ticks at 30 fps fill the bar, and the
// game starts at the next one-second check (the five-second timer fired meanwhile).
TEST(GameMainTest, PreloaderCountsFiveSecondsOfTicksOnceConsentIsSettled) {
    HeldConsentServer server;
    GameArt art;
    art.forgetConsent();
    art.runtime.singleton<game::ServiceEndpoints>().setConsentBase(server.base());
    art.start();
    art.runtime.advanceFrames(1);
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 2); // waiting for consent
    art.runtime.advanceFrames(120);
    EXPECT_EQ(art.root->currentFrame(), 1);
    EXPECT_FALSE(BootUp::instance().isInit());
    EXPECT_FALSE(QuilLora::inited());
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 2);
    EXPECT_TRUE(art.root->preloaderActive());

    server.release();
    ASSERT_TRUE(iotest::runUntil(art.runtime, [] { return BootUp::instance().isInit(); }));
    EXPECT_EQ(server.answered(), 1);
    EXPECT_FALSE(art.runtime.log().contains("loadDefaultGlobVar")) << "the service's answer settled consent";
    // The tick of the frame that settled consent may already have counted.
    const int counted = static_cast<int>(std::lround(barScale(art) * 150));
    ASSERT_LE(counted, 1);
    art.runtime.advanceFrames(149 - counted);
    EXPECT_TRUE(QuilLora::inited());
    EXPECT_EQ(loaderText(art), "99%");
    EXPECT_NEAR(barScale(art), 149.0 / 150, 1e-9);
    EXPECT_FALSE(art.root->preloaderActive()); // the five-second timer has fired
    art.runtime.advanceFrames(1);
    EXPECT_EQ(loaderText(art), "100%");
    EXPECT_DOUBLE_EQ(barScale(art), 1);

    art.runtime.advanceTime(990);
    EXPECT_FALSE(art.root->isPlaying());
    EXPECT_EQ(loaderText(art), "100%"); // the counting ended with the bar
    art.runtime.advanceTime(20);
    EXPECT_TRUE(art.root->isPlaying());
    ASSERT_TRUE(art.reachGame(3));
    EXPECT_TRUE(art.runtime.log().contains("[currentStep:] 0"));
}

// Consent stored by an earlier run: the gate settles it on its first tick, the bar fills in the first five seconds,
// the timer fires at five seconds, and the check a second later starts the game.
TEST(GameMainTest, WithConsentAtOnceTheGameStartsAtTheCheckAfterFiveSeconds) {
    GameArt art;
    art.start();
    art.runtime.advanceTime(4990);
    EXPECT_TRUE(BootUp::instance().isInit());
    EXPECT_TRUE(art.root->preloaderActive());
    EXPECT_EQ(loaderText(art), "99%");
    art.runtime.advanceTime(20);
    EXPECT_FALSE(art.root->preloaderActive());
    EXPECT_EQ(loaderText(art), "100%");
    art.runtime.advanceTime(970);
    EXPECT_FALSE(art.root->isPlaying());
    art.runtime.advanceTime(20);
    EXPECT_TRUE(art.root->isPlaying());
}

// The resume panel (the app lost focus after the preloader's five seconds) and then background mode hold the
// start; the first check after both are clear starts the game.
TEST(GameMainTest, GameStartWaitsUntilTheLeaveScreenFlagsAreClear) {
    GameArt art;
    art.start();
    art.runtime.advanceTime(5500);
    ASSERT_EQ(loaderText(art), "100%");
    LeaveUi& leave = *art.root->leaveui();
    art.runtime.deactivate();
    art.runtime.activate();
    ASSERT_TRUE(leave.resumeOn());
    art.runtime.advanceTime(2500);
    EXPECT_FALSE(art.root->isPlaying());

    art.runtime.click(512, 340); // anywhere on the resume panel
    ASSERT_FALSE(leave.resumeOn());
    // While an interstitial is on its way, losing focus only marks the background.
    art.root->setPreloaderActive(true);
    art.runtime.deactivate();
    ASSERT_TRUE(leave.backgroundMode());
    ASSERT_FALSE(leave.resumeOn());
    art.runtime.advanceTime(2000);
    EXPECT_FALSE(art.root->isPlaying());
    art.runtime.activate();
    art.runtime.advanceTime(1000);
    EXPECT_TRUE(art.root->isPlaying());
    EXPECT_FALSE(art.root->preloaderActive());
    EXPECT_TRUE(art.reachGame(3));
}

// NEXT_GAME on the turn step at index 4, by data and data type.
TEST(GameMainTest, StepAdvanceFollowsTheDataType) {
    struct Case {
        rt::Value data;
        std::optional<std::string> dataType;
        int expected;
    };
    const Case cases[] = {
        {{}, std::nullopt, 5}, {2, "add", 6},  {1, "remove", 3}, {0, "stay", 0},
        {2.7, "add", 6},       {{}, "add", 4}, {3, "other", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toText() + " " + c.dataType.value_or("none"));
        Started run;
        API::eventListener().send(GameType::SKIP, 4);
        ASSERT_TRUE(run.art.runtime.log().contains("[currentStep:] 4"));
        run.art.runtime.log().clear();

        API::eventListener().send(GameType::NEXT_GAME, c.data, c.dataType);
        const std::string index = std::to_string(c.expected);
        EXPECT_EQ(run.art.main().currentFrame(), c.expected + 1);
        if (run.art.root->stepList()[c.expected].make) {
            EXPECT_TRUE(run.art.runtime.log().contains("[currentStep:] " + index));
            EXPECT_NE(run.art.root->runningStep(), nullptr);
        } else {
            EXPECT_TRUE(run.art.runtime.log().contains("还没有定义类对象:" + index));
            EXPECT_EQ(run.art.root->runningStep(), nullptr);
        }
    }
}

// An index outside the list is reported with its message; the main clip has moved, no step runs, and a later
// "stay" brings the game back.
TEST(GameMainTest, UndefinedIndexIsReportedAndTheGameGoesOn) {
    Started run;
    auto& log = run.art.runtime.log();
    API::eventListener().send(GameType::NEXT_GAME, 1, std::string("remove"));
    EXPECT_TRUE(log.contains("Error: 还没有定义类对象:-1"));
    EXPECT_EQ(run.art.root->runningStep(), nullptr);

    API::eventListener().send(GameType::NEXT_GAME, 25, std::string("stay"));
    EXPECT_TRUE(log.contains("Error: 还没有定义类对象:25"));
    EXPECT_EQ(run.art.main().currentFrame(), 20);
    EXPECT_EQ(run.art.root->runningStep(), nullptr);
    run.art.runtime.advanceFrames(10);

    log.clear();
    API::eventListener().send(GameType::NEXT_GAME, 0, std::string("stay"));
    EXPECT_TRUE(log.contains("[currentStep:] 0"));
    EXPECT_EQ(run.art.main().currentFrame(), 1);
    EXPECT_NE(run.art.root->runningStep(), nullptr);
}

TEST(GameMainTest, SkipToTheRunningIndexDoesNothing) {
    Started run;
    IGameStep* title = run.art.root->runningStep();
    run.art.runtime.log().clear();
    API::eventListener().send(GameType::SKIP, 0);
    EXPECT_EQ(run.art.root->runningStep(), title);
    EXPECT_FALSE(run.art.runtime.log().contains("[currentStep:]"));

    API::eventListener().send(GameType::SKIP, 19);
    EXPECT_TRUE(run.art.runtime.log().contains("[currentStep:] 19"));
    EXPECT_EQ(run.art.main().currentFrame(), 20);
}

// Five turns: the 4th asks for an interstitial (its loading screen comes up) when the mid-loading clip is in the
// art and ads are supported; each turn's NEXT_GAME goes on at once, without waiting for the ad. The ad shows after
// the loading screen and closes itself; its dismissal ends the root's interstitial state.
TEST(GameMainTest, MidLoadingRelayAsksEveryFourthTurnAndSendsTheCopyAtOnce) {
    struct Case {
        bool withMidLoading;
        Ads ads;
        std::vector<bool> asked;
    };
    const Case cases[] = {
        {true, Ads::Network, {false, false, false, true, true}},
        {true, Ads::None, {false, false, false, false, false}},
        {false, Ads::Network, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const bool expectAd = c.withMidLoading && c.ads == Ads::Network;
        SCOPED_TRACE(std::string(c.withMidLoading ? "MidLoading" : "no MidLoading") +
                     (c.ads == Ads::Network ? ", ads" : ""));
        Started run(c.ads, c.withMidLoading);
        AdMobAsV3& adMob = *run.art.root->adMob();
        test::BusLog bus{{GameType::NEXT_GAME}};
        std::vector<bool> asked;
        for (int turn = 1; turn <= 5; ++turn) {
            API::eventListener().send(GameType::MID_LOADING, {}, std::nullopt, std::string(GameType::NEXT_GAME));
            asked.push_back(adMob.loadingMc() != nullptr);
            EXPECT_EQ(bus.lines.size(), static_cast<size_t>(turn));
            EXPECT_EQ(run.art.main().currentFrame(), turn + 1);
            if (turn == 4) {
                EXPECT_EQ(run.art.root->preloaderActive(), expectAd);
            }
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(bus.lines.front(), "NEXT_GAME:null:-");
        EXPECT_EQ(run.art.logCount("showMid"), 5);
        if (!expectAd) continue;

        ASSERT_TRUE(iotest::runUntil(run.art.runtime, [&] { return run.network->interstitialScreen() != nullptr; }));
        EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
        EXPECT_TRUE(run.art.root->preloaderActive());
        EXPECT_EQ(run.art.root->leaveui()->stage(), nullptr) << "no resume panel behind the ad";
        run.art.runtime.advanceTime(5100); // the test interstitial closes itself
        EXPECT_EQ(run.network->interstitialScreen(), nullptr);
        EXPECT_FALSE(run.art.root->preloaderActive());
        EXPECT_TRUE(run.art.runtime.log().contains("previous sound state : "));
        EXPECT_EQ(run.art.root->leaveui()->stage(), nullptr);
        EXPECT_FALSE(adMob.hasEventListener(AdMobAsV3::FAILED_LOAD));
        EXPECT_FALSE(adMob.hasEventListener(AdMobAsV3::SCREEN_DISMISSED));
    }
}

// The fourth turn's ad asked while the app is in the background: the manager does nothing, so the turn-end handler
// itself clears the preloader flag, drops its listeners and brings the sound back; the next focus loss shows the
// resume panel again.
TEST(GameMainTest, TurnAdAskedInTheBackgroundRestoresTheTurnsState) {
    Started run(Ads::Network);
    AdMobAsV3& adMob = *run.art.root->adMob();
    for (int turn = 1; turn <= 3; ++turn)
        API::eventListener().send(GameType::MID_LOADING, {}, std::nullopt, std::string(GameType::NEXT_GAME));
    run.art.runtime.deactivate();
    ASSERT_TRUE(run.art.root->leaveui()->resumeOn());
    const int soundBacks = run.art.logCount("previous sound state : ");
    API::eventListener().send(GameType::MID_LOADING, {}, std::nullopt, std::string(GameType::NEXT_GAME));

    EXPECT_EQ(adMob.loadingMc(), nullptr);
    EXPECT_FALSE(run.art.root->preloaderActive());
    EXPECT_FALSE(adMob.hasEventListener(AdMobAsV3::FAILED_LOAD));
    EXPECT_FALSE(adMob.hasEventListener(AdMobAsV3::SCREEN_DISMISSED));
    EXPECT_EQ(run.art.logCount("previous sound state : "), soundBacks + 1) << "the sound is asked back";

    // Back, resumed by a tap, then away again: the resume panel still comes.
    run.art.runtime.activate();
    run.art.runtime.click(100, 600); // on the resume panel, far from any button
    ASSERT_FALSE(run.art.root->leaveui()->resumeOn());
    run.art.runtime.deactivate();
    EXPECT_TRUE(run.art.root->leaveui()->resumeOn());
}

// During the preloader a switch-off leaves the sound alone; on the game frame it stops every sound.
TEST(GameMainTest, ActivateSoundDoesNothingOnTheRootsFirstFrame) {
    GameArt art;
    art.start();
    MusicController& music = MusicController::getInstance();
    music.playSound("pop", -1);
    art.root->activateSound(false);
    EXPECT_TRUE(art.runtime.log().contains("activate sound called"));
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 1u);
    EXPECT_FALSE(music.previousSoundState());

    ASSERT_TRUE(art.reachGame());
    art.root->activateSound(false);
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 0u);
    EXPECT_TRUE(music.previousSoundState());
    art.root->activateSound(true);
    EXPECT_TRUE(art.runtime.log().contains("previous sound state : true"));
}

// The main clip's first frame counts every showing of the title, and with ads supported records a significant
// event with the rating extension each time.
TEST(GameMainTest, EveryShowingOfTheTitleCountsAPlay) {
    GameArt art;
    sim::AdNetwork::install();
    auto rating = sim::RatingPlugin::install();
    art.start();
    ASSERT_TRUE(art.reachGame());
    ASSERT_NE(art.root->rateBox(), nullptr);
    EXPECT_EQ(art.root->countPlay(), 1);
    EXPECT_EQ(rating->significantEvents(), 1);
    API::eventListener().send(GameType::SKIP, 19);
    API::eventListener().send(GameType::NEXT_GAME, 0, std::string("stay"));
    art.runtime.advanceFrames(1);
    EXPECT_EQ(art.root->countPlay(), 2);
    EXPECT_EQ(rating->significantEvents(), 2);
}

// Without ads there is no rating prompt, and the title still counts its plays.
TEST(GameMainTest, WithoutAdsNoRatingPromptIsMade) {
    GameArt art;
    auto rating = sim::RatingPlugin::install();
    art.start();
    ASSERT_TRUE(art.reachGame());
    EXPECT_FALSE(art.root->adsSupported());
    EXPECT_EQ(art.root->rateBox(), nullptr);
    EXPECT_EQ(art.root->countPlay(), 1);
    EXPECT_EQ(rating->significantEvents(), 0);
}

// More games over the bus opens the real screen over the root and hides the ad banner; a departure through the
// service and the return; closing the screen with the back key brings the banner back.
TEST(GameMainTest, MoreGamesAndTheServiceEvents) {
    test::PublisherOnLoopback publisher;
    GameArt art;
    publisher.serve(art);
    sim::AdNetwork::install();
    art.start();
    ASSERT_TRUE(art.reachGame());
    ASSERT_TRUE(iotest::runUntil(art.runtime, [] { return QuilLora::moreGamesEnable(); }));
    AdMobAsV3& adMob = *art.root->adMob();
    ASSERT_TRUE(adMob.adIsVisible());

    API::eventListener().send(GameType::MORE_GAME);
    rt::DisplayObjectContainer* screen = test::moreGamesScreen(art);
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(art.runtime.stage().getChildIndex(screen), art.runtime.stage().getChildIndex(art.root.get()));
    EXPECT_FALSE(adMob.adIsVisible());

    QuilLora::DISPACHER().dispatchEvent(rt::Event(QuilLora::MOREAPPS_CLICKED));
    EXPECT_TRUE(art.root->QuilLoraOutClick());
    EXPECT_TRUE(art.runtime.log().contains(" +[EVENT]:moreAppsClicked"));
    art.runtime.deactivate();
    art.runtime.activate();
    EXPECT_FALSE(art.root->QuilLoraOutClick());

    QuilLora::DISPACHER().dispatchEvent(rt::Event(QuilLora::BANNER_CLICKED));
    EXPECT_TRUE(art.root->QuilLoraOutClick());
    art.runtime.keyDown(rt::Keyboard::BACK); // the client closes its screen first and keeps the key
    EXPECT_EQ(test::moreGamesScreen(art), nullptr);
    EXPECT_TRUE(art.runtime.log().contains(" +[EVENT]:moreAppsDismissed"));
    EXPECT_FALSE(art.root->QuilLoraOutClick());
    EXPECT_TRUE(adMob.adIsVisible());
}
