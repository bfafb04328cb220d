/*
 * Runs the interstitial side of AdMobAsV3 against a simulated network, with time moved by hand so
 * that checks fall just before and just after a deadline. showInterstitialAd(true) puts up the
 * loading screen and decides when its three seconds end; loadInterstitialAd looks for the ad on
 * one-second ticks instead. Results are read from the events, log and display objects that AdStage
 * exposes. Events pile up until a test clears them, so the expected lists cover the whole run
 * since the last clear.
 */
#include "AdStage.h"

#include "runtime/display/Shape.h"
#include "sim/TestAdScreen.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Types = std::vector<std::string>;

// The title step's play button: the loading screen and then, if allowed, the interstitial over it; if not, the
// loading screen fades out after its wait.
struct PlayTapCase {
    const char* name;
    // Counted from ads.reactivate(). The decision comes three seconds after the tap, so a row with
    // 2000 is judged about 5000 ms after the activation.
    double tapAfterActivationMs;
    Types expected;
    bool adShown;
    // gtest finds this through argument-dependent lookup and prints the row's name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const PlayTapCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state: the test body builds its own AdStage, so rows share neither stage nor manager.
class AdMobAsV3PlayTap : public ::testing::TestWithParam<PlayTapCase> {};

TEST_P(AdMobAsV3PlayTap, QuietTimeDecidesAtTheEndOfTheLoadingScreen) {
    const PlayTapCase& c = GetParam();
    AdStage ads;
    auto manager = ads.make();
    // Gives the preload time to arrive, so that a refusal below comes from the quiet time and not
    // from a missing ad.
    ads.runtime->advanceTime(1000);
    ASSERT_TRUE(ads.network->isInterstitialLoaded());
    // Restarts the quiet time. It must follow the wait for the preload, because the row's delay is
    // counted from here.
    ads.reactivate();
    ads.runtime->advanceTime(c.tapAfterActivationMs);

    manager->showInterstitialAd(true);
    ASSERT_NE(ads.loadingClip(), nullptr);
    // The two steps bracket the deadline: 2900 ms is still inside the loading screen, 2900 + 200 =
    // 3100 ms is just past it.
    ads.runtime->advanceTime(2900);
    EXPECT_TRUE(ads.types().empty()) << "nothing is decided before the three seconds end";
    ads.runtime->advanceTime(200);
    EXPECT_EQ(ads.types(), c.expected);
    EXPECT_EQ(ads.network->interstitialScreen() != nullptr, c.adShown);
    // A refused show leaves the count alone. The exact 1 also needs the count, which is asked of
    // the class and not of the manager, to start this test at zero.
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), c.adShown ? 1 : 0);

    // Shown: the loading screen waits behind the ad. Not shown: 900 ms, a 0.1 s fade, and it is gone.
    ads.runtime->advanceTime(1100);
    // About 1200 ms have now passed since the decision, more than the 1000 ms that the wait and
    // the fade take together.
    EXPECT_EQ(ads.loadingClip() != nullptr, c.adShown);
    EXPECT_EQ(ads.network->isInterstitialLoaded(), !c.adShown) << "an ad not shown stays for the next try";
}

// Judged at the decision, the rows stand about 8, 5 and 6 seconds after the activation, and just
// the first has outlasted the quiet time. The row names become test names, so they must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobAsV3PlayTap,
    ::testing::Values(
        PlayTapCase{"FiveSecondsAfterActivation", 5000, {AdMobAsV3::SCREEN_PRESENTED}, true},
        PlayTapCase{"TwoSecondsAfterActivation", 2000, {AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}, false},
        PlayTapCase{"ThreeSecondsAfterActivation", 3000, {AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobAsV3Interstitial, ShownAdCoversTheLoadingScreenAndEverythingFadesAfterTheClose) {
    AdStage ads;
    auto manager = ads.make();
    // Long enough for both the preload to arrive and the quiet time to run out, so the show is
    // allowed.
    ads.runtime->advanceTime(8000);
    manager->showInterstitialAd(true);
    ads.runtime->advanceTime(3100);

    ASSERT_NE(ads.network->interstitialScreen(), nullptr);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
    EXPECT_FALSE(ads.runtime->app().active()) << "the app is in the background behind the ad";
    ASSERT_NE(manager->transitionRec(), nullptr);
    EXPECT_EQ(manager->transitionRec()->parent(), &ads.runtime->stage());
    // Only the loading screen's background shows under the cover.
    rt::DisplayObjectContainer* loading = ads.loadingClip();
    ASSERT_NE(loading, nullptr);
    // The parts are looked up by instance name, so these names must match those in the loading
    // clip.
    EXPECT_TRUE(loading->getChildByName("background")->visible());
    EXPECT_FALSE(loading->getChildByName("progress_bar")->visible());
    EXPECT_FALSE(loading->getChildByName("label")->visible());

    // Taken before the close, so that the 50 ms spent on the event checks can be subtracted from
    // the later target.
    double closedAt = ads.runtime->getTimer();
    ads.network->closeInterstitial();
    ads.runtime->advanceTime(50);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_TRUE(ads.logged("preloading next interstitial"));

    // 900 ms, then a 0.1 s fade of the loading screen, which then goes at once; the cover 900 ms + 0.1 s later.
    ads.runtime->advanceTime(closedAt + 850 - ads.runtime->getTimer());
    // This is 850 ms after the close, 50 ms short of the fade, so the clip must still be fully
    // opaque.
    ASSERT_NE(ads.loadingClip(), nullptr);
    EXPECT_EQ(ads.loadingClip()->alpha(), 1);
    // 850 + 250 = 1100 ms after the close: the loading screen ended at about 1000, while the cover
    // has until about 2000.
    ads.runtime->advanceTime(250);
    EXPECT_EQ(ads.loadingClip(), nullptr);
    EXPECT_NE(manager->transitionRec(), nullptr);
    // 1100 + 1100 = 2200 ms after the close, past the end of the cover too, so nothing may be left
    // on the stage.
    ads.runtime->advanceTime(1100);
    EXPECT_EQ(manager->transitionRec(), nullptr);
    EXPECT_EQ(ads.runtime->stage().numChildren(), 0);
}

TEST(AdMobAsV3Interstitial, FailedLoadingScreenFadesOutAfterItsWait) {
    AdStage ads({.fill = sim::AdNetworkOptions::Fill::Never});
    auto manager = ads.make();
    ads.runtime->advanceTime(8000);
    ASSERT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD})) << "the preload found no fill";
    // Drops the failure of the preload; otherwise the list below would start with two FAILED_LOAD
    // entries.
    ads.events.clear();
    manager->showInterstitialAd(true);
    ads.runtime->advanceTime(3050);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_TRUE(ads.logged("interstitial not ready or loadinterstitial was set autodisplay to true"));
    // 3050 + 800 = 3850 ms after the tap, just before the fade that starts at about 3900. The next
    // step reaches 4100, past its end at about 4000.
    ads.runtime->advanceTime(800);
    ASSERT_NE(ads.loadingClip(), nullptr);
    ads.runtime->advanceTime(250);
    EXPECT_EQ(ads.loadingClip(), nullptr);
    EXPECT_TRUE(ads.logged("closeMcLoading called"));
    // Carries the clock to about 5100 ms, where the removal of the cover falls due and finds none.
    ads.runtime->advanceTime(1000);
    EXPECT_TRUE(ads.logged("transitionRec doesnt exist")) << "no interstitial opened, so there is no cover";
}

// The count runs on frames, 90 for the three seconds, and frames spent in the background do not
// add to it.
TEST(AdMobAsV3Interstitial, LoadingCountPausesInTheBackground) {
    AdStage ads;
    auto manager = ads.make();
    ads.runtime->advanceTime(8000);
    manager->showInterstitialAd(true);
    ads.runtime->advanceFrames(30);
    EXPECT_NEAR(ads.barScale(), 30.0 / 90, 1e-9);

    ads.runtime->deactivate();
    // With the 30 before them these would make 150 frames, well over 90, so a count that kept
    // running would have decided by now.
    ads.runtime->advanceFrames(120);
    EXPECT_NEAR(ads.barScale(), 30.0 / 90, 1e-9);
    EXPECT_TRUE(ads.types().empty());

    ads.runtime->activate();
    // 30 + 59 = 89 frames, one short of the end; the single frame after it completes the count.
    ads.runtime->advanceFrames(59);
    EXPECT_TRUE(ads.types().empty());
    ads.runtime->advanceFrames(1);
    // The quiet time started anew with the return, two seconds ago.
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
}

// Each close preloads the next ad until the shown count reaches interstialShowedUpMax; the last
// close then reports FAILED_LOAD after its SCREEN_DISMISSED.
TEST(AdMobAsV3Interstitial, EighthClosePreloadIsRefusedAfterTheDismissal) {
    AdStage ads({.autoCloseMs = 1000});
    auto manager = ads.make();
    for (int shown = 1; shown <= AdMobAsV3::interstialShowedUpMax; ++shown) {
        // Has to be repeated in every round, because closing an ad brings the app back to the
        // foreground and restarts the quiet time.
        ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 100);
        // With false there is no three-second loading screen, so the ad opens and its automatic
        // close after 1000 ms both fit in the 1500 ms below.
        manager->showInterstitialAd(false);
        ads.runtime->advanceTime(1500);
        ASSERT_EQ(AdMobAsV3::interstialShowedUp(), shown);
        ASSERT_EQ(ads.types().back(),
                  shown == AdMobAsV3::interstialShowedUpMax ? AdMobAsV3::FAILED_LOAD : AdMobAsV3::SCREEN_DISMISSED);
    }
    Types all = ads.types();
    // Needs at least three events, which the final round alone supplies.
    Types last(all.end() - 3, all.end());
    EXPECT_EQ(last, (Types{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED, AdMobAsV3::FAILED_LOAD}));
    EXPECT_LT(ads.logIndex("[AdMob] Interstitial Closed."), ads.logIndex("[AdMob] reached Maximum Interstitial Limit"));

    // Waits out the quiet time once more, so the failure below is due to the missing ad. It comes
    // without TIMER_ENDED, as no count was running.
    ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 100);
    ads.events.clear();
    manager->showInterstitialAd(false);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD})) << "the ninth show finds nothing loaded";
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), AdMobAsV3::interstialShowedUpMax);
}

TEST(AdMobAsV3Interstitial, ErrorDuringTheLoadingScreenRemovesItAtOnce) {
    AdStage ads({.fill = sim::AdNetworkOptions::Fill::Never, .loadDelayMs = 1000});
    AdSettings settings = ads.settings();
    // Leaves the load requested below as the one request, so its error arrives while the loading
    // screen is up.
    settings.preloadInterstitial = false;
    auto manager = ads.make(settings);
    ads.runtime->advanceTime(8000);
    manager->showInterstitialAd(true);
    manager->loadInterstitialAd(false, 0, true);
    // The network answers after 1000 ms, so the checks sit at 990 and at 1010 ms.
    ads.runtime->advanceTime(990);
    ASSERT_NE(ads.loadingClip(), nullptr);
    ads.runtime->advanceTime(20);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD}));
    EXPECT_EQ(ads.loadingClip(), nullptr);
    EXPECT_EQ(manager->loadingMc(), nullptr);
    EXPECT_TRUE(ads.logged("ERROR receiving Interstitial Ad, error code: '3'"));
    // The count ended with the screen: no second failure when its three seconds would have passed.
    ads.runtime->advanceTime(4000);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD}));
    EXPECT_FALSE(ads.logged("closeMcLoading called"));
}

// loadInterstitialAd without auto display or preload, waiting up to five one-second ticks.
struct WaitCase {
    const char* name;
    // How long the network takes to answer. An ad arriving at 2500 ms is not noticed until the
    // tick at 3000.
    double loadDelayMs;
    Types expected;
    int decidedAtMs;   // after the call
    // For an answer at 2500 ms these are the ticks at 1000 and 2000; without an answer all five
    // count, and the fifth gives up.
    int ticksNotReady; // ticks that found no ad
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class AdMobAsV3Waiting : public ::testing::TestWithParam<WaitCase> {};

TEST_P(AdMobAsV3Waiting, FirstTickThatFindsTheAdShowsIt) {
    const WaitCase& c = GetParam();
    AdStage ads({.loadDelayMs = c.loadDelayMs});
    AdSettings settings = ads.settings();
    // With a preload the ad could be ready before the call, and there would be no wait to measure.
    settings.preloadInterstitial = false;
    auto manager = ads.make(settings);
    ads.runtime->advanceTime(8000);
    double start = ads.runtime->getTimer();

    manager->loadInterstitialAd(false, 5, false);
    // Stops 10 ms before the deciding tick; the next step ends 50 ms after it.
    ads.runtime->advanceTime(c.decidedAtMs - 10);
    EXPECT_TRUE(ads.types().empty());
    ads.runtime->advanceTime(60);
    EXPECT_EQ(ads.types(), c.expected) << "at " << ads.runtime->getTimer() - start;
    const auto& lines = ads.runtime->log().lines();
    // Compares whole log lines, so the text here must match exactly, prefix included.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[AdMob] timer interstitial not ready"), c.ticksNotReady);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobAsV3Waiting,
    ::testing::Values(
        WaitCase{"ArrivesAfterTwoAndAHalfSeconds", 2500, {AdMobAsV3::SCREEN_PRESENTED}, 3000, 2},
        WaitCase{"NoAnswerWithinFiveSeconds", 20000, {AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}, 5000, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobAsV3Interstitial, ActivationDuringTheWaitGivesItUp) {
    // The answer lies far beyond the test's 10.5 seconds, so just the activation can end the wait.
    AdStage ads({.loadDelayMs = 60000});
    AdSettings settings = ads.settings();
    settings.preloadInterstitial = false;
    auto manager = ads.make(settings);
    ads.runtime->advanceTime(1000);
    // A tick count of 0 does not mean giving up at the first tick: 5.5 seconds later there is
    // still no event.
    manager->loadInterstitialAd(false, 0, false);
    ads.runtime->advanceTime(2500);
    ads.runtime->deactivate();
    ads.runtime->advanceTime(3000);
    EXPECT_TRUE(ads.types().empty());
    ads.runtime->activate();
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    ads.runtime->advanceTime(5000);
    EXPECT_EQ(ads.types().size(), 2u) << "the wait is over for good";
}

TEST(AdMobAsV3Interstitial, CallsWhileInTheBackgroundDoNothing) {
    AdStage ads;
    auto manager = ads.make();
    ads.runtime->advanceTime(8000);
    ads.runtime->deactivate();
    // Taken after the preload, so any growth would come from the two calls below.
    size_t requests = ads.network->requests().size();
    manager->showInterstitialAd(true);
    manager->loadInterstitialAd(true);
    // Outlasts the three-second count, to show that none was started. The ignored calls do not
    // even report FAILED_LOAD.
    ads.runtime->advanceTime(4000);
    EXPECT_TRUE(ads.types().empty());
    EXPECT_EQ(ads.loadingClip(), nullptr);
    EXPECT_EQ(ads.network->requests().size(), requests);
}

TEST(AdMobAsV3Interstitial, WithoutLoadingArtTheCountStillDecidesAfterThreeSeconds) {
    // The missing symbol is logged within the call itself, and the count goes on with nothing to
    // draw.
    AdStage ads({}, {.loading = false});
    auto manager = ads.make();
    ads.runtime->advanceTime(8000);
    manager->showInterstitialAd(true);
    EXPECT_TRUE(ads.logged("the art library has no symbol Loading: the loading screen is not shown"));
    ads.runtime->advanceTime(2900);
    EXPECT_TRUE(ads.types().empty());
    ads.runtime->advanceTime(200);
    EXPECT_EQ(ads.types(), (Types{AdMobAsV3::SCREEN_PRESENTED}));
}

} // namespace
} // namespace game::test
