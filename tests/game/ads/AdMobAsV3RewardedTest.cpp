/*
 * Follows rewarded videos from the preload through showing to the close. showRewardAd either opens
 * the loaded video or reports FAILED_LOAD within the call. The reward is granted when the video
 * has run its full time, so closing early reports the close without a reward. A finished run then
 * loads the next video.
 */
#include "AdStage.h"

#include "sim/TestAdScreen.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Types = std::vector<std::string>;

// Has to be passed to make(), since the units are set up from the settings. Turning off the
// interstitial preload keeps the request count to rewarded videos.
AdSettings withRewardUnit(const AdStage& ads) {
    AdSettings settings = ads.settings();
    settings.rewardIdAndroid = "android-reward";
    settings.preloadInterstitial = false;
    return settings;
}

TEST(AdMobAsV3Rewarded, WithoutARewardedUnitShowingFails) {
    AdStage ads;
    auto manager = ads.make();
    ads.runtime->advanceTime(5000);
    manager->showRewardAd();
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD}));
    EXPECT_TRUE(ads.logged("The rewarded video is not yet preloaded!"));
}

TEST(AdMobAsV3Rewarded, WatchedVideoEarnsItsRewardAndTheNextIsLoaded) {
    AdStage ads({.rewardSeconds = 2});
    auto manager = ads.make(withRewardUnit(ads));
    ads.runtime->advanceTime(3000);
    ASSERT_EQ(ads.network->rewardedUnit(), "android-reward");
    manager->showRewardAd();
    EXPECT_TRUE(ads.logged("Show Reward Ad"));
    ads.runtime->advanceTime(50);
    ASSERT_NE(ads.network->rewardedScreen(), nullptr);
    EXPECT_EQ(ads.network->rewardedScreen()->body(), "Prize in 2");
    EXPECT_FALSE(manager->didReceiveReward());

    // 50 + 2000 ms passes the two-second video, so the reward is in while the screen is still to
    // close.
    ads.runtime->advanceTime(2000);
    EXPECT_TRUE(manager->didReceiveReward());
    EXPECT_TRUE(ads.logged("Reward amount 10 won for type coins"));
    // Nobody clicks here: a video watched to its end closes without help within this time.
    ads.runtime->advanceTime(1100);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED, AdMobAsV3::REWARDED_REWARDED,
                                  AdMobAsV3::REWARDED_CLOSED}));
    EXPECT_TRUE(ads.runtime->app().active());
    EXPECT_LT(ads.logIndex("[AdMob] Rewarded video closed."), ads.logIndex("[AdMob] Preloading next reward"));
    // One request from the set-up and one made after the close.
    EXPECT_EQ(ads.network->requests().size(), 2u);
}

TEST(AdMobAsV3Rewarded, ClosedEarlyEarnsNothing) {
    AdStage ads;
    auto manager = ads.make(withRewardUnit(ads));
    ads.runtime->advanceTime(3000);
    manager->showRewardAd();
    ads.runtime->advanceTime(1500);
    sim::TestAdScreen* screen = ads.network->rewardedScreen();
    ASSERT_NE(screen, nullptr);
    rt::Sprite& close = screen->closeButton();
    // Aims at the middle of the button. Its own coordinates serve as stage coordinates, which
    // holds while the ad screen sits unscaled at the stage's origin.
    ads.runtime->click(close.x() + close.width() / 2, close.y() + close.height() / 2);
    ads.runtime->advanceTime(50);
    EXPECT_FALSE(manager->didReceiveReward());
    EXPECT_EQ(ads.types().back(), AdMobAsV3::REWARDED_CLOSED);
}

TEST(AdMobAsV3Rewarded, TooSoonAfterActivationFails) {
    AdStage ads;
    auto manager = ads.make(withRewardUnit(ads));
    ads.runtime->advanceTime(3000);
    ads.reactivate();
    // 1900 ms after the activation is too soon, 1900 + 200 = 2100 ms is enough. The refusal does
    // not use up the loaded video, which opens on the second try.
    ads.runtime->advanceTime(1900);
    manager->showRewardAd();
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD}));
    ads.events.clear();
    ads.runtime->advanceTime(200);
    manager->showRewardAd();
    ads.runtime->advanceTime(50);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED}));
}

} // namespace
} // namespace game::test
