#include "steps/HomeGameStep.h"

#include "game/support/FakeShellServices.h"
#include "game/support/GameArt.h"
#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;
using test::FakeShellServices;
using test::GameArt;

namespace {

std::shared_ptr<FakeShellServices> shellWithAds(bool ads) {
    auto shell = std::make_shared<FakeShellServices>();
    shell->adsSupported = ads;
    return shell;
}

// A run on the title step, once its white fade is gone.
struct Title {
    explicit Title(bool ads) : shell(shellWithAds(ads)), art(shell) {
        art.start();
        EXPECT_TRUE(art.reachGame());
        art.waitForFade();
    }
    std::shared_ptr<FakeShellServices> shell;
    GameArt art;
};

} // namespace

TEST(HomeGameStepTest, WithoutAdsATapOnPlayGoesOnAtOnce) {
    Title title(false);
    test::BusLog bus{{GameType::NEXT_GAME}};
    title.art.runtime.click(test::PLAY_X, test::PLAY_Y);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"NEXT_GAME:null:-"});
    EXPECT_TRUE(title.art.runtime.log().contains("nextGame"));
    EXPECT_TRUE(title.art.runtime.log().contains("[currentStep:] 1"));
    EXPECT_EQ(title.shell->interstitials, 0);
    EXPECT_FALSE(title.art.root->preloaderActive());
}

// With ads the tap brings up an interstitial; the first of the two ad events goes on, the second finds nothing.
TEST(HomeGameStepTest, WithAdsTheStepGoesOnWhenTheInterstitialEnds) {
    for (const char* first : {ShellServices::SCREEN_DISMISSED, ShellServices::FAILED_LOAD}) {
        SCOPED_TRACE(first);
        Title title(true);
        test::BusLog bus{{GameType::NEXT_GAME}};
        title.art.runtime.click(test::PLAY_X, test::PLAY_Y);
        EXPECT_EQ(title.shell->interstitials, 1);
        EXPECT_TRUE(title.art.root->preloaderActive());
        EXPECT_TRUE(bus.lines.empty());

        title.shell->sendEvent(first);
        EXPECT_EQ(bus.lines.size(), 1u);
        EXPECT_FALSE(title.art.root->preloaderActive());
        EXPECT_TRUE(title.art.runtime.log().contains("previous sound state : "));
        title.shell->sendEvent(ShellServices::SCREEN_DISMISSED);
        title.shell->sendEvent(ShellServices::FAILED_LOAD);
        EXPECT_EQ(bus.lines.size(), 1u);
    }
}
