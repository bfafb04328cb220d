#include "AdStage.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/native/AdEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// What the field showed with a network that often has nothing to give: the game's screens around an interstitial
// never outlive it, a failed load is tried again, and the request says what the player allowed.

namespace game::test {
namespace {

using Fill = sim::AdNetworkOptions::Fill;

// One thing that happens to the ad manager, then a wait (the last step's wait is 0: the check starts from it).
enum class Act { Show, ShowDirect, Preload, Close, Error, Background, Foreground };
struct Step {
    Act act;
    double waitMs;
};

struct CoverCase {
    const char* name;
    Fill fill;
    double loadDelayMs;
    std::vector<Step> steps;
};

// The step under the ad screens: a full-stage sprite that counts its clicks.
std::shared_ptr<rt::Sprite> addStepUnder(rt::Stage& stage, int& clicks) {
    auto under = rt::make<rt::Sprite>();
    under->graphics().beginFill(0x336699);
    under->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    under->graphics().endFill();
    under->addEventListener(rt::MouseEvent::CLICK, [&clicks](rt::Event&) { ++clicks; });
    stage.addChildAt(under, 0);
    return under;
}

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class AdScreensNeverStay : public ::testing::TestWithParam<CoverCase> {};

// After the last notice of the ad or of the manager, the cover and the loading screen are gone within 2.5 s and
// the step under them takes taps, whatever came before and however fast.
TEST_P(AdScreensNeverStay, CoverAndLoadingScreenGoWithinTwoAndAHalfSecondsOfTheLastEvent) {
    const CoverCase& c = GetParam();
    AdStage ads({.fill = c.fill, .loadDelayMs = c.loadDelayMs});
    auto manager = ads.make();
    rt::Stage& stage = ads.runtime->stage();
    int clicks = 0;
    auto under = addStepUnder(stage, clicks);

    double lastEvent = 0;
    double lastCountStart = -1e9;
    auto stamp = [&](rt::Event&) { lastEvent = ads.runtime->getTimer(); };
    for (const char* type :
         {rt::AdEvent::LOADED, rt::AdEvent::FAILED_TO_LOAD, rt::AdEvent::OPENED, rt::AdEvent::CLOSED})
        ads.network->interstitialEvents().addEventListener(type, stamp);
    for (const char* type :
         {AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED, AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED})
        manager->addEventListener(type, stamp);

    ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 1000);
    for (const Step& step : c.steps) {
        lastEvent = ads.runtime->getTimer();
        switch (step.act) {
        case Act::Show:
            if (manager->showInterstitialAd(true)) lastCountStart = ads.runtime->getTimer();
            break;
        case Act::ShowDirect:
            manager->showInterstitialAd(false);
            break;
        case Act::Preload:
            manager->loadInterstitialAd(false, 0, true);
            break;
        case Act::Close:
            if (ads.network->interstitialScreen()) ads.network->closeInterstitial();
            break;
        case Act::Error: {
            rt::AdEvent notice(rt::AdEvent::FAILED_TO_LOAD, rt::AdExtension::ERROR_NO_FILL);
            ads.network->interstitialEvents().dispatchEvent(notice);
            break;
        }
        case Act::Background:
            ads.runtime->deactivate();
            break;
        case Act::Foreground:
            ads.runtime->activate();
            break;
        }
        if (step.waitMs > 0) ads.runtime->advanceTime(step.waitMs);
    }
    if (!ads.runtime->app().active()) ads.runtime->activate();

    // Any ad still up is closed as its button would; then the screens have 2.5 s after the last event.
    for (int i = 0; i < 1200; ++i) {
        if (ads.network->interstitialScreen()) ads.network->closeInterstitial();
        const double now = ads.runtime->getTimer();
        const bool counting = manager->loadingMc() && now - lastCountStart < 1000.0 * AdMobAsV3::LOADING_SECONDS + 100;
        if (!ads.network->interstitialScreen() && !counting && now - lastEvent >= 2500) break;
        ads.runtime->advanceTime(50);
    }
    ASSERT_LT(ads.runtime->getTimer() - lastEvent, 2600)
        << "the run did not come to rest: " << ads.runtime->getTimer() << " " << lastEvent << " " << lastCountStart;
    const auto& cover = manager->transitionRec();
    EXPECT_TRUE(!cover || cover->parent() == nullptr) << "the black cover is still up";
    EXPECT_EQ(ads.loadingClip(), nullptr) << "the loading screen is still up";
    EXPECT_EQ(manager->loadingMc(), nullptr);
    ads.runtime->click(stage.stageWidth() / 2, stage.stageHeight() / 2);
    EXPECT_EQ(clicks, 1) << "the step under the ad screens takes the tap";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, AdScreensNeverStay,
    ::testing::Values(
        // The reported case: the preload after the close fails at once while the loading screen waits to fade.
        CoverCase{"PreloadFailsAtOnceAfterTheClose", Fill::Alternate, 0, {{Act::Show, 3100}, {Act::Close, 0}}},
        CoverCase{"PreloadFailsHalfASecondAfterTheClose", Fill::Alternate, 500, {{Act::Show, 3100}, {Act::Close, 0}}},
        CoverCase{"PreloadFailsDuringTheLoadingFade", Fill::Alternate, 950, {{Act::Show, 3100}, {Act::Close, 0}}},
        CoverCase{"PreloadFailsDuringTheCoverFade", Fill::Alternate, 1950, {{Act::Show, 3100}, {Act::Close, 0}}},
        CoverCase{"ErrorDuringTheCount", Fill::Always, 300, {{Act::Show, 1000}, {Act::Error, 0}}},
        CoverCase{"ErrorWhileTheAdIsUp", Fill::Always, 300, {{Act::Show, 3100}, {Act::Error, 500}, {Act::Close, 0}}},
        CoverCase{
            "ErrorRightAfterTheClose", Fill::Always, 300, {{Act::Show, 3100}, {Act::Close, 100}, {Act::Error, 0}}},
        CoverCase{"ShowAgainDuringTheFades", Fill::Always, 0, {{Act::Show, 3100}, {Act::Close, 500}, {Act::Show, 0}}},
        CoverCase{
            "DirectShowDuringTheFades", Fill::Always, 0, {{Act::Show, 3100}, {Act::Close, 300}, {Act::ShowDirect, 0}}},
        CoverCase{"DirectShowThenErrors",
                  Fill::Alternate,
                  0,
                  {{Act::ShowDirect, 500}, {Act::Close, 100}, {Act::Error, 50}, {Act::Error, 0}}},
        CoverCase{"BackgroundDuringTheCount",
                  Fill::Always,
                  300,
                  {{Act::Show, 1000}, {Act::Background, 2000}, {Act::Foreground, 0}}},
        CoverCase{"BackgroundDuringTheFades",
                  Fill::Alternate,
                  0,
                  {{Act::Show, 3100}, {Act::Close, 400}, {Act::Background, 3000}, {Act::Foreground, 0}}},
        CoverCase{"NoFillAtAll", Fill::Never, 0, {{Act::Show, 0}}},
        // A close that comes while the next show's loading screen counts leaves that count to end by itself.
        CoverCase{"CloseDuringTheNextCount", Fill::Always, 0, {{Act::Show, 3100}, {Act::Close, 0}, {Act::Show, 0}}},
        CoverCase{"PreloadsAndErrorsAroundTwoShows",
                  Fill::Alternate,
                  100,
                  {{Act::Error, 100},
                   {Act::Show, 500},
                   {Act::Error, 100},
                   {Act::Preload, 100},
                   {Act::Show, 3100},
                   {Act::Close, 50},
                   {Act::Show, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The title's play tapped again just as the last ad closes: the close's fade-outs leave the new loading screen to
// its count, and the show ends with its outcome.
TEST(AdScreensNeverStayAlone, AShowRightAfterACloseStillEndsWithItsOutcome) {
    AdStage ads({.fill = Fill::Always, .loadDelayMs = 0});
    auto manager = ads.make();
    ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 1000);
    manager->showInterstitialAd(true);
    ads.runtime->advanceTime(3100);
    ASSERT_NE(ads.network->interstitialScreen(), nullptr);
    ads.network->closeInterstitial();
    ads.runtime->advanceTime(1); // the close arrives and the app is back
    ads.events.clear();
    ASSERT_TRUE(manager->showInterstitialAd(true));
    ads.runtime->advanceTime(3100);
    const auto types = ads.types();
    EXPECT_NE(std::find(types.begin(), types.end(), AdMobAsV3::FAILED_LOAD), types.end())
        << "the quiet time after the return refuses the ad, and says so";
    ads.runtime->advanceTime(2500);
    EXPECT_EQ(ads.loadingClip(), nullptr);
}

// --- reloading after a failed load ---

// The times of the interstitial requests the network received.
struct RequestTimes {
    explicit RequestTimes(AdStage& ads) : ads(ads) {}
    void poll() {
        while (seen < ads.network->requests().size()) {
            times.push_back(ads.runtime->getTimer());
            ++seen;
        }
    }
    void runFor(double ms, double stepMs = 100) {
        for (double t = 0; t < ms; t += stepMs) {
            ads.runtime->advanceTime(stepMs);
            poll();
        }
    }
    AdStage& ads;
    size_t seen = 0;
    std::vector<double> times;
};

TEST(AdMobAsV3Reload, FailedLoadsAreTriedAgainAfterPausesThatDoubleUpToTenMinutes) {
    AdStage ads({.fill = Fill::Never, .loadDelayMs = 0});
    ads.make();
    RequestTimes requests(ads);
    requests.poll();
    requests.runFor(40 * 60 * 1000, 1000);
    ASSERT_GE(requests.times.size(), 8u);
    std::vector<double> pauses;
    for (size_t i = 1; i < 8; ++i)
        pauses.push_back(std::round((requests.times[i] - requests.times[i - 1]) / 1000));
    EXPECT_EQ(pauses, (std::vector<double>{30, 60, 120, 240, 480, 600, 600}));
}

TEST(AdMobAsV3Reload, AFillResetsThePause) {
    AdStage ads({.fill = Fill::Never, .loadDelayMs = 0, .autoCloseMs = 1000});
    auto manager = ads.make();
    RequestTimes requests(ads);
    requests.runFor(95000); // reloads at 30 s and 90 s fail
    ASSERT_EQ(requests.times.size(), 3u);
    EXPECT_EQ(manager->reloadPauseMs(), 8 * AdMobAsV3::RELOAD_PAUSE_FIRST_MS);
    ads.network->options().fill = Fill::Always;
    requests.runFor(125000); // the reload at 210 s fills
    ASSERT_EQ(requests.times.size(), 4u);
    EXPECT_TRUE(ads.network->isInterstitialLoaded());
    EXPECT_EQ(manager->reloadPauseMs(), AdMobAsV3::RELOAD_PAUSE_FIRST_MS);
}

// The pause ends inside the quiet time after an activation, or while the app is away: the reload waits for the end
// of the quiet time.
TEST(AdMobAsV3Reload, NoReloadInsideTheQuietTime) {
    struct Case {
        const char* name;
        std::function<void(AdStage&, RequestTimes&)> around;
        double earliestMs;
    };
    const Case cases[] = {
        {"ActivatedJustBefore",
         [](AdStage& ads, RequestTimes& r) {
             r.runFor(27000);
             ads.reactivate(); // at 27.1 s: quiet until 34.1 s
         },
         34100},
        {"AwayWhenItComesDue",
         [](AdStage& ads, RequestTimes& r) {
             r.runFor(28000);
             ads.runtime->deactivate();
             r.runFor(12000);
             ads.runtime->activate(); // at 40 s: quiet until 47 s
         },
         47000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage ads({.fill = Fill::Never, .loadDelayMs = 0});
        ads.make();
        RequestTimes requests(ads);
        requests.poll();
        c.around(ads, requests);
        requests.runFor(20000);
        ASSERT_EQ(requests.times.size(), 2u);
        EXPECT_GT(requests.times[1], c.earliestMs);
        EXPECT_LT(requests.times[1], c.earliestMs + 300);
    }
}

TEST(AdMobAsV3Reload, OneRequestAtATime) {
    AdStage ads({.fill = Fill::Never, .loadDelayMs = 5000});
    auto manager = ads.make();
    ASSERT_EQ(ads.network->requests().size(), 1u);
    manager->loadInterstitialAd(false, 0, true);
    manager->loadInterstitialAd(false, 0, true);
    EXPECT_EQ(ads.network->requests().size(), 1u) << "the preload is still with the network";
    ads.runtime->advanceTime(5100);
    manager->loadInterstitialAd(false, 0, true);
    EXPECT_EQ(ads.network->requests().size(), 2u);
}

// Eight interstitials shown: the reloads stop with the preloads.
TEST(AdMobAsV3Reload, TheLimitPerAppLifeStays) {
    AdStage ads({.fill = Fill::Alternate, .loadDelayMs = 0, .autoCloseMs = 1000});
    auto manager = ads.make();
    for (int shown = 1; shown <= AdMobAsV3::interstialShowedUpMax; ++shown) {
        for (int i = 0; i < 700 && !ads.network->isInterstitialLoaded(); ++i)
            ads.runtime->advanceTime(1000);
        ASSERT_TRUE(ads.network->isInterstitialLoaded()) << "a reload brought the " << shown << ". ad";
        ads.reactivate();
        ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 100);
        manager->showInterstitialAd(false);
        ads.runtime->advanceTime(1500);
        ASSERT_EQ(AdMobAsV3::interstialShowedUp(), shown);
    }
    const size_t requests = ads.network->requests().size();
    ads.runtime->advanceTime(30 * 60 * 1000);
    EXPECT_EQ(ads.network->requests().size(), requests);
}

// --- what the request says ---

struct ConsentCase {
    const char* name;
    bool iba, coppa, coppaEU;
    bool nonPersonalized, underAge, childDirected;
    const char* logLine;
};

void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }

class AdRequestFollowsConsent : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(AdRequestFollowsConsent, NonPersonalisedUnlessInterestBasedAdsAreAllowed) {
    const ConsentCase& c = GetParam();
    AdStage ads;
    ads.consent->iba = c.iba;
    ads.consent->coppa = c.coppa;
    ads.consent->coppaEU = c.coppaEU;
    ads.make();
    ASSERT_EQ(ads.network->requests().size(), 1u);
    const rt::AdRequest& request = ads.network->requests().front();
    EXPECT_EQ(request.nonPersonalizedAds, c.nonPersonalized);
    EXPECT_EQ(request.tagForUnderAgeOfConsent, c.underAge);
    EXPECT_EQ(request.tagForChildDirectedTreatment, c.childDirected);
    EXPECT_TRUE(ads.logged(c.logLine));
    EXPECT_EQ(ads.logged("IBA served"), std::string(c.logLine) == "IBA served") << "the log tells the truth";
    // The network's trace shows every field it was told.
    EXPECT_TRUE(ads.runtime->log().contains(
        std::string("[AdNetwork] interstitial load: maxAdContentRating=T nonPersonalizedAds=") +
        (c.nonPersonalized ? "true" : "false") + " tagForUnderAgeOfConsent=" + (c.underAge ? "true" : "false") +
        " tagForChildDirectedTreatment=" + (c.childDirected ? "true" : "false") +
        " testDevices=5A1C0E9B3D7F4A26B8E0C1D2F3A4B5C6,9F8E7D6C5B4A39281706F5E4D3C2B1A0"));
}

INSTANTIATE_TEST_SUITE_P(
    Consent, AdRequestFollowsConsent,
    ::testing::Values(ConsentCase{"Allowed", true, false, false, false, false, false, "IBA served"},
                      ConsentCase{"Refused", false, false, false, true, false, false, "non-personalised ads served"},
                      ConsentCase{"Child", false, true, false, true, false, true, "COPPA served"},
                      ConsentCase{"ChildAllowedByMistake", true, true, false, true, false, true, "COPPA served"},
                      ConsentCase{"UnderAgeEU", true, false, true, true, true, false, "COPPA EU served"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal given later (from the settings menu) reaches the next load.
TEST(AdRequestFollowsConsentAtLoadTime, ARefusalAfterSetUpReachesTheNextRequest) {
    AdStage ads({.fill = Fill::Always, .loadDelayMs = 0, .autoCloseMs = 1000});
    auto manager = ads.make();
    ads.runtime->advanceTime(AdMobAsV3::ACTIVATE_TIME_DELAY + 100);
    ads.consent->iba = false;
    manager->showInterstitialAd(false);
    ads.runtime->advanceTime(1500); // shown, closed, the next preloaded
    ASSERT_EQ(ads.network->requests().size(), 2u);
    EXPECT_FALSE(ads.network->requests()[0].nonPersonalizedAds);
    EXPECT_TRUE(ads.network->requests()[1].nonPersonalizedAds);
}

} // namespace
} // namespace game::test
