#include "steps/HomeGameStep.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
#include "LeaveUi.h"
#include "game/support/GameArt.h"
#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include "runtime/input/NativeApplication.h"
#include "sim/AdNetwork.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using test::GameArt;

namespace {

// A run on the title step, once its white fade is gone; with the stand-in ad network when given its options.
struct Title {
    explicit Title(std::optional<sim::AdNetworkOptions> ads = std::nullopt) {
        if (ads) network = sim::AdNetwork::install(*ads);
        art.start();
        EXPECT_TRUE(art.reachGame());
        art.waitForFade();
    }
    AdMobAsV3& adMob() { return *art.root->adMob(); }
    GameArt art;
    std::shared_ptr<sim::AdNetwork> network;
};

} // namespace

TEST(HomeGameStepTest, WithoutAdsATapOnPlayGoesOnAtOnce) {
    Title title;
    ASSERT_FALSE(title.art.root->adsSupported());
    test::BusLog bus{{GameType::NEXT_GAME}};
    title.art.runtime.click(test::PLAY_X, test::PLAY_Y);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"NEXT_GAME:null:-"});
    EXPECT_TRUE(title.art.runtime.log().contains("nextGame"));
    EXPECT_TRUE(title.art.runtime.log().contains("[currentStep:] 1"));
    EXPECT_EQ(title.adMob().loadingMc(), nullptr);
    EXPECT_FALSE(title.art.root->preloaderActive());
}

// With ads the tap brings up the loading screen of an interstitial and holds the step; whichever way the ad ends
// (shown and closed, no fill, or refused within the quiet time after a return to the app), the step goes on once,
// and later ad events find nothing.
TEST(HomeGameStepTest, WithAdsTheStepGoesOnWhenTheInterstitialEnds) {
    struct Case {
        const char* name;
        sim::AdNetworkOptions::Fill fill;
        bool returnBeforeTap;
        bool shown;
    };
    const Case cases[] = {
        {"shown and closed", sim::AdNetworkOptions::Fill::Always, false, true},
        {"no fill", sim::AdNetworkOptions::Fill::Never, false, false},
        {"quiet time after a return", sim::AdNetworkOptions::Fill::Always, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Title title(sim::AdNetworkOptions{.fill = c.fill});
        ASSERT_TRUE(title.art.root->adsSupported());
        if (c.returnBeforeTap) {
            title.art.runtime.deactivate();
            title.art.runtime.activate();
            ASSERT_TRUE(title.art.root->leaveui()->resumeOn());
            title.art.runtime.click(512, 340); // the resume panel
            ASSERT_FALSE(title.art.root->leaveui()->resumeOn());
        }
        test::BusLog bus{{GameType::NEXT_GAME}};
        title.art.runtime.click(test::PLAY_X, test::PLAY_Y);
        EXPECT_NE(title.adMob().loadingMc(), nullptr);
        EXPECT_TRUE(title.art.root->preloaderActive());
        EXPECT_TRUE(bus.lines.empty());

        title.art.runtime.advanceTime(AdMobAsV3::LOADING_SECONDS * 1000 - 100);
        EXPECT_TRUE(bus.lines.empty()) << "nothing is decided before the loading screen's three seconds";
        title.art.runtime.advanceTime(200);
        EXPECT_EQ(title.network->interstitialScreen() != nullptr, c.shown);
        EXPECT_EQ(AdMobAsV3::interstialShowedUp(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(bus.lines.empty()) << "the step waits for the dismissal";
            EXPECT_EQ(title.art.root->leaveui()->stage(), nullptr) << "no resume panel behind the ad";
            title.art.runtime.advanceTime(5000); // the test interstitial closes itself
            EXPECT_EQ(title.network->interstitialScreen(), nullptr);
        }
        EXPECT_EQ(bus.lines, std::vector<std::string>{"NEXT_GAME:null:-"});
        EXPECT_TRUE(title.art.runtime.log().contains("[currentStep:] 1"));
        EXPECT_FALSE(title.art.root->preloaderActive());
        EXPECT_TRUE(title.art.runtime.log().contains("previous sound state : "));

        title.art.runtime.advanceTime(10000);
        title.adMob().dispatchEvent(rt::Event(AdMobAsV3::SCREEN_DISMISSED));
        title.adMob().dispatchEvent(rt::Event(AdMobAsV3::FAILED_LOAD));
        EXPECT_EQ(bus.lines.size(), 1u);
    }
}
