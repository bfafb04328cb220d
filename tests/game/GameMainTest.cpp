#include "GameMain.h"

#include "game/support/FakeShellServices.h"
#include "game/support/GameArt.h"
#include "game/webgame/ShellArt.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/TextField.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/sound/SoundMixer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using test::FakeShellServices;
using test::GameArt;

namespace {

std::string loaderText(GameArt& art) {
    return artChild<rt::TextField>(*art.root->bar_content(), "Loader_txt").text();
}

double barScale(GameArt& art) {
    auto& loadbar = artChild<rt::DisplayObjectContainer>(*art.root->bar_content(), "loadbar");
    return artChild<rt::DisplayObject>(loadbar, "bar").scaleX();
}

// A run that has reached the title step with the given services.
struct Started {
    explicit Started(std::shared_ptr<FakeShellServices> fake = std::make_shared<FakeShellServices>(),
                     bool withMidLoading = true)
        : shell(fake), art(fake, withMidLoading) {
        art.start();
        EXPECT_TRUE(art.reachGame());
    }
    std::shared_ptr<FakeShellServices> shell;
    GameArt art;
};

} // namespace

// Consent kept open for ten seconds: nothing counts meanwhile, then 150 ticks at 30 fps fill the bar, and the game
// starts at the next one-second check (the five-second timer fired long before).
TEST(GameMainTest, PreloaderCountsFiveSecondsOfTicksOnceConsentIsSettled) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->consentWaits = true;
    GameArt art(shell);
    art.start();
    EXPECT_EQ(art.root->bar_content()->currentFrame(), 2); // waiting for consent
    EXPECT_TRUE(art.root->preloaderActive());
    art.runtime.advanceFrames(300);
    EXPECT_EQ(art.root->currentFrame(), 1);
    EXPECT_EQ(shell->initByEventCalls, 0);
    EXPECT_FALSE(art.root->preloaderActive()); // the five-second timer has fired

    shell->settle(*art.root);
    art.runtime.advanceFrames(149);
    EXPECT_EQ(loaderText(art), "99%");
    EXPECT_NEAR(barScale(art), 149.0 / 150, 1e-9);
    art.runtime.advanceFrames(1);
    EXPECT_EQ(loaderText(art), "100%");
    EXPECT_DOUBLE_EQ(barScale(art), 1);
    EXPECT_EQ(shell->initByEventCalls, 150);

    art.runtime.advanceTime(990);
    EXPECT_FALSE(art.root->isPlaying());
    art.runtime.advanceTime(20);
    EXPECT_TRUE(art.root->isPlaying());
    ASSERT_TRUE(art.reachGame(3));
    EXPECT_TRUE(art.runtime.log().contains("[currentStep:] 0"));
    EXPECT_EQ(shell->initByEventCalls, 150); // the counting ended with the bar
}

// Consent at once (the built-in stand-in): the bar fills in the first five seconds, the timer fires at five
// seconds, and the check a second later starts the game.
TEST(GameMainTest, WithConsentAtOnceTheGameStartsAtTheCheckAfterFiveSeconds) {
    GameArt art;
    art.start();
    art.runtime.advanceTime(4990);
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

// The resume panel or background mode holds the start; the first check after both are clear starts the game.
TEST(GameMainTest, GameStartWaitsUntilTheLeaveScreenFlagsAreClear) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->resume = true;
    GameArt art(shell);
    art.start();
    art.runtime.advanceTime(8000);
    EXPECT_EQ(loaderText(art), "100%");
    EXPECT_FALSE(art.root->isPlaying());
    shell->resume = false;
    shell->background = true;
    art.runtime.advanceTime(2000);
    EXPECT_FALSE(art.root->isPlaying());
    shell->background = false;
    art.runtime.advanceTime(1000);
    EXPECT_TRUE(art.root->isPlaying());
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
        {{}, std::nullopt, 5}, {2, "add", 6}, {1, "remove", 3}, {0, "stay", 0},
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

// Five turns: the 4th asks for an interstitial when the mid-loading clip is in the art and ads are supported;
// each turn's NEXT_GAME goes on at once, without waiting for the ad.
TEST(GameMainTest, MidLoadingRelayAsksEveryFourthTurnAndSendsTheCopyAtOnce) {
    struct Case {
        bool withMidLoading;
        bool ads;
        std::vector<int> interstitials;
    };
    const Case cases[] = {
        {true, true, {0, 0, 0, 1, 1}},
        {true, false, {0, 0, 0, 0, 0}},
        {false, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.withMidLoading ? "MidLoading" : "no MidLoading") + (c.ads ? ", ads" : ""));
        auto shell = std::make_shared<FakeShellServices>();
        shell->adsSupported = c.ads;
        Started run(shell, c.withMidLoading);
        test::BusLog bus{{GameType::NEXT_GAME}};
        std::vector<int> asked;
        for (int turn = 1; turn <= 5; ++turn) {
            API::eventListener().send(GameType::MID_LOADING, {}, std::nullopt, std::string(GameType::NEXT_GAME));
            asked.push_back(shell->interstitials);
            EXPECT_EQ(bus.lines.size(), static_cast<size_t>(turn));
            EXPECT_EQ(run.art.main().currentFrame(), turn + 1);
            if (turn == 4) {
                EXPECT_EQ(run.art.root->preloaderActive(), c.ads && c.withMidLoading);
            }
        }
        EXPECT_EQ(asked, c.interstitials);
        EXPECT_EQ(bus.lines.front(), "NEXT_GAME:null:-");
        EXPECT_EQ(run.art.logCount("showMid"), 5);
        shell->sendEvent(ShellServices::SCREEN_DISMISSED);
        EXPECT_FALSE(run.art.root->preloaderActive());
        EXPECT_FALSE(shell->hasEventListener(ShellServices::FAILED_LOAD));
    }
}

// During the preloader a switch-off leaves the sound alone; on the game frame it stops every sound.
TEST(GameMainTest, ActivateSoundDoesNothingOnTheRootsFirstFrame) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->consentWaits = true;
    GameArt art(shell);
    art.start();
    MusicController& music = MusicController::getInstance();
    music.playSound("pop", -1);
    art.root->activateSound(false);
    EXPECT_TRUE(art.runtime.log().contains("activate sound called"));
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 1u);
    EXPECT_FALSE(music.previousSoundState());

    shell->settle(*art.root);
    ASSERT_TRUE(art.reachGame());
    art.root->activateSound(false);
    EXPECT_EQ(rt::SoundMixer::current().playingCount(), 0u);
    EXPECT_TRUE(music.previousSoundState());
    art.root->activateSound(true);
    EXPECT_TRUE(art.runtime.log().contains("previous sound state : true"));
}

// The main clip's first frame counts every showing of the title, and with ads supported runs the rating prompt.
TEST(GameMainTest, EveryShowingOfTheTitleCountsAPlay) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->adsSupported = true;
    Started run(shell);
    EXPECT_EQ(run.art.root->countPlay(), 1);
    API::eventListener().send(GameType::SKIP, 19);
    API::eventListener().send(GameType::NEXT_GAME, 0, std::string("stay"));
    run.art.runtime.advanceFrames(1);
    EXPECT_EQ(run.art.root->countPlay(), 2);
    EXPECT_EQ(shell->ratingCounted, 2);
}

// More games over the bus, a departure through the service and the return.
TEST(GameMainTest, MoreGamesAndTheServiceEvents) {
    Started run;
    API::eventListener().send(GameType::MORE_GAME);
    EXPECT_EQ(run.shell->moreGamesShown, 1);
    EXPECT_EQ(run.shell->bannerVisibility, std::vector<bool>{false});

    run.shell->sendEvent(ShellServices::MOREAPPS_CLICKED);
    EXPECT_TRUE(run.art.root->QuilLoraOutClick());
    EXPECT_TRUE(run.art.runtime.log().contains(" +[EVENT]:moreAppsClicked"));
    run.art.runtime.deactivate();
    run.art.runtime.activate();
    EXPECT_FALSE(run.art.root->QuilLoraOutClick());

    run.shell->sendEvent(ShellServices::BANNER_CLICKED);
    run.shell->sendEvent(ShellServices::MOREAPPS_DISMISSED);
    EXPECT_FALSE(run.art.root->QuilLoraOutClick());
    EXPECT_EQ(run.shell->bannerVisibility, (std::vector<bool>{false, true}));
}
