/*
 * Drives the ad manager's banner side against a simulated ad network and a clock that moves only
 * when a test advances it. Where a test needs a received banner, it lets 500 ms pass after the
 * show call, since the network answers with a delay. Results are read from four places: the
 * manager's state, its events stamped with the time, the log, and the stage, where two backing
 * shapes accompany the network's banner view.
 */
#include "AdStage.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "sim/TestBannerView.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// A null shape counts as off the stage, so the tests can ask about the strip even when no banner
// was ever received. Only a direct child of the stage counts.
bool onStage(const AdStage& ads, const std::shared_ptr<rt::Shape>& shape) {
    return shape && shape->parent() == &ads.runtime->stage();
}

// A banner of 50 device pixels on a screen 1080 device pixels high under the 680-high stage.
struct BackingCase {
    const char* name;
    bool top;
    // Expected top edges of the two shapes, in stage units rather than device pixels.
    double subY;
    double stripY;
    // Without this, GoogleTest would print a failing parameter as raw bytes.
    friend void PrintTo(const BackingCase& c, std::ostream* os) { *os << c.name; }
};

class AdMobAsV3Backing : public ::testing::TestWithParam<BackingCase> {};

TEST_P(AdMobAsV3Backing, ShapesFollowTheBannerInDevicePixels) {
    const BackingCase& c = GetParam();
    AdStage ads({.bannerHeightPx = 50});
    ads.runtime->stage().setScreenSize(1920, 1080);
    auto manager = ads.make();
    auto scene = rt::make<rt::Sprite>();
    ads.runtime->stage().addChild(scene);

    if (c.top)
        manager->showAdTop();
    else
        manager->showAdBottom();
    EXPECT_EQ(manager->bannerPosition(), c.top ? "top" : "bottom");
    ads.runtime->advanceTime(500);
    EXPECT_TRUE(ads.logged("Banner Received"));
    EXPECT_TRUE(ads.logged("Banner Dimensions: 1920 x 50"));

    const auto& sub = manager->backing().subBanner();
    const auto& strip = manager->backing().secondBanner();
    ASSERT_TRUE(onStage(ads, sub));
    ASSERT_TRUE(onStage(ads, strip));
    // One device pixel is 680 / 1080 stage units here, so the 50-pixel banner gets a sub-banner of
    // 66 pixels, about 41.56 units. The rounded literals below check the same heights
    // independently of the formula.
    EXPECT_NEAR(sub->height(), 66.0 * 680 / 1080, 1e-9);
    EXPECT_NEAR(sub->height(), 41.56, 0.01);
    EXPECT_NEAR(strip->height(), 8.0 * 680 / 1080, 1e-9);
    EXPECT_NEAR(strip->height(), 5.04, 0.01);
    EXPECT_DOUBLE_EQ(sub->width(), 1024);
    EXPECT_NEAR(sub->y(), c.subY, 1e-9);
    EXPECT_NEAR(strip->y(), c.stripY, 1e-9);
    rt::Stage& stage = ads.runtime->stage();
    // The scene was added before the banner was shown, so a higher child index means the shape is
    // drawn over it.
    EXPECT_GT(stage.getChildIndex(sub.get()), stage.getChildIndex(scene.get())) << "above the game";

    // The stand-in's banner covers the sub-banner's band at the same edge.
    ASSERT_NE(ads.network->bannerView(), nullptr);
    // The view itself is 50 device pixels, about 31.48 units, and so some 10 units shorter than
    // the sub-banner behind it.
    EXPECT_NEAR(ads.network->bannerView()->height(), 50.0 * 680 / 1080, 0.5);
    EXPECT_NEAR(ads.network->bannerView()->y(), c.top ? 0 : 680 - 50.0 * 680 / 1080, 0.5);
}

// The strip lies on the side of the sub-banner that faces the game. At the top the sub-banner
// starts at 0 and the strip at 41.56; at the bottom they start at about 638.44 and 633.41.
constexpr double kSub = 66.0 * 680 / 1080;
constexpr double kStrip = 8.0 * 680 / 1080;
INSTANTIATE_TEST_SUITE_P(Cases, AdMobAsV3Backing,
                         ::testing::Values(BackingCase{"Top", true, 0, kSub},
                                           BackingCase{"Bottom", false, 680 - kSub, 680 - kSub - kStrip}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobAsV3Banner, VisibilityTakesTheShapesAndTheBannerAlong) {
    AdStage ads;
    auto manager = ads.make();
    manager->showAdBottom();
    ads.runtime->advanceTime(500);
    ASSERT_NE(ads.network->bannerView(), nullptr);

    manager->setVisibility(false);
    EXPECT_FALSE(manager->adIsVisible());
    EXPECT_EQ(ads.network->bannerView(), nullptr);
    EXPECT_FALSE(onStage(ads, manager->backing().subBanner()));
    EXPECT_FALSE(onStage(ads, manager->backing().secondBanner()));

    // No time passes after the toggle, so the banner already received must return at once, without
    // waiting for a new load.
    manager->toggleAdVisibility();
    EXPECT_TRUE(manager->adIsVisible());
    EXPECT_NE(ads.network->bannerView(), nullptr);
    EXPECT_TRUE(onStage(ads, manager->backing().subBanner()));
    EXPECT_TRUE(onStage(ads, manager->backing().secondBanner()));
}

// The manager has a banner id but nothing was asked for: the sub-banner joins the stage with
// height 0, while the strip does not exist yet.
TEST(AdMobAsV3Banner, VisibilityBeforeAnyBannerAddsOnlyTheEmptySubBanner) {
    AdStage ads;
    auto manager = ads.make();
    manager->setVisibility(true);
    EXPECT_FALSE(ads.logged("cant change visibility"));
    EXPECT_TRUE(onStage(ads, manager->backing().subBanner()));
    EXPECT_EQ(manager->backing().secondBanner(), nullptr);
    EXPECT_EQ(manager->backing().subBanner()->height(), 0);
    EXPECT_EQ(ads.network->bannerView(), nullptr) << "nothing received, nothing drawn";
}

TEST(AdMobAsV3Banner, WithoutBannerViewVisibilityFailsAndToggleFlipsBack) {
    AdStage ads;
    AdSettings settings = ads.settings();
    settings.bannerIdAndroid.clear();
    auto manager = ads.make(settings);
    manager->showAdTop();
    EXPECT_TRUE(ads.logged("[WARNING] no banner Id set in constructor!"));
    EXPECT_EQ(manager->bannerPosition(), "");

    // The toggle flips the flag first and then fails to apply it, so the flag has to return to
    // true.
    manager->toggleAdVisibility();
    EXPECT_TRUE(ads.logged("cant change visibility - do you have an ad loaded?"));
    EXPECT_TRUE(manager->adIsVisible()) << "flipped back";
    manager->setVisibility(true);
    EXPECT_FALSE(onStage(ads, manager->backing().subBanner()));
}

TEST(AdMobAsV3Banner, DestroyRemovesTheBannerAndItsShapes) {
    AdStage ads;
    auto manager = ads.make();
    manager->showAdTop();
    ads.runtime->advanceTime(500);
    manager->destroyAd();
    EXPECT_EQ(ads.types(), std::vector<std::string>{}) << "types() leaves DESTROY_BANNER out";
    // The number after the @ is the runtime's clock in milliseconds: the removal happens in the
    // same instant as the call.
    EXPECT_EQ(ads.events, std::vector<std::string>{"DESTROY_BANNER@500"});
    EXPECT_EQ(manager->bannerPosition(), "");
    EXPECT_EQ(ads.network->bannerView(), nullptr);
    EXPECT_FALSE(onStage(ads, manager->backing().subBanner()));
    EXPECT_LT(ads.logIndex("[AdMob] Destroying ad.**"), ads.logIndex("[AdMob] ->ad destroyed"));

    // A banner asked for again gets a new banner view.
    manager->showAdBottom();
    ads.runtime->advanceTime(500);
    EXPECT_NE(ads.network->bannerView(), nullptr);
}

// Events expected right after the call and, in the second list, once a full second has passed.
struct DelayCase {
    int delay;
    std::vector<std::string> atOnce;
    std::vector<std::string> later;
    const char* logLine;
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.delay << " ms"; }
};

class AdMobAsV3DelayedRemoval : public ::testing::TestWithParam<DelayCase> {};

TEST_P(AdMobAsV3DelayedRemoval, StartsATimerFromOneSecond) {
    const DelayCase& c = GetParam();
    AdStage ads;
    auto manager = ads.make();
    manager->showAdTop();
    ads.runtime->advanceTime(500);
    // The call comes at 500 ms. With a delay of 1000 nothing may happen up to 1499, and both
    // events arrive at 1500; with 999 the banner goes at once, at 500. The last 5000 ms show that
    // the timer does not fire again.
    manager->timerHandlerEndDestroyBannerStart(c.delay);
    EXPECT_EQ(ads.events, c.atOnce);
    EXPECT_TRUE(ads.logged(c.logLine));
    ads.runtime->advanceTime(999);
    EXPECT_EQ(ads.events, c.atOnce);
    ads.runtime->advanceTime(1);
    EXPECT_EQ(ads.events, c.later);
    ads.runtime->advanceTime(5000);
    EXPECT_EQ(ads.events, c.later);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobAsV3DelayedRemoval,
    ::testing::Values(DelayCase{1000,
                                {},
                                {"TIMER_ENDED@1500", "DESTROY_BANNER@1500"},
                                "start, timerHandlerEndDestroyBannerStart function"},
                      DelayCase{999,
                                {"DESTROY_BANNER@500"},
                                {"DESTROY_BANNER@500"},
                                "failed starting timerHandlerEndDestroyBannerStart function because the delay is "
                                "below 1 second"}),
    [](const auto& info) { return "Delay" + std::to_string(info.param.delay); });

TEST(AdMobAsV3Banner, LeavingThroughTheBannerHidesIt) {
    AdStage ads;
    auto manager = ads.make();
    manager->showAdBottom();
    ads.runtime->advanceTime(500);
    sim::TestBannerView* view = ads.network->bannerView();
    ASSERT_NE(view, nullptr);
    // The tap goes to the middle of the view, wherever the manager placed it.
    ads.runtime->click(view->x() + view->width() / 2, view->y() + view->height() / 2);
    ads.runtime->advanceTime(50);
    EXPECT_EQ(ads.types(), std::vector<std::string>{AdMobAsV3::LEAVE_APPLICATION});
    EXPECT_TRUE(ads.logged("Banner Opened"));
    EXPECT_TRUE(ads.logged("Banner Leave Application."));
    EXPECT_EQ(ads.network->bannerView(), nullptr);
}

TEST(AdMobAsV3Banner, BannerLoadErrorIsOnlyLogged) {
    AdStage ads({.fill = sim::AdNetworkOptions::Fill::Never});
    AdSettings settings = ads.settings();
    // The network refuses every request here, so the interstitial preload is switched off to keep
    // its failure out of the event list, which must stay empty for the banner.
    settings.preloadInterstitial = false;
    auto manager = ads.make(settings);
    manager->showAdTop();
    ads.runtime->advanceTime(500);
    EXPECT_TRUE(ads.logged("Error receiving banner ad, error code: 3"));
    EXPECT_TRUE(ads.events.empty());
    EXPECT_FALSE(onStage(ads, manager->backing().secondBanner()));
}

} // namespace
} // namespace game::test
