/*
 * Checks what constructing the manager sets in motion: support for the extension, the wait for
 * consent, the choice of ad units, the contents of requests and the screen size. With consent
 * settled, the constructor itself initializes the network and sends the preload; otherwise both
 * wait for the gate's event. Consent, device values and settings therefore have to be in place
 * before make(). The requests recorded by the simulated network show what was really asked for.
 */
#include "AdStage.h"

#include "ads/AdUnitIds.h"
#include "sim/DesktopCapabilities.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(AdMobAsV3SetUp, WithoutTheExtensionNothingReachesTheNetwork) {
    AdStage ads({.supported = false});
    auto manager = ads.make();
    EXPECT_FALSE(manager->isSupported());
    EXPECT_TRUE(ads.logged("AdMob is not supported on this platform."));

    manager->showInterstitialAd(true);
    manager->loadInterstitialAd(false, 3, false);
    manager->showAdBottom();
    ads.runtime->advanceTime(5000);
    EXPECT_FALSE(ads.network->initialized());
    EXPECT_TRUE(ads.network->requests().empty());
    EXPECT_EQ(ads.loadingClip(), nullptr);
    EXPECT_TRUE(ads.logged("Interstitials not supported"));
    EXPECT_TRUE(ads.logged("Interstitials Ad not supported"));
    // Reads the raw entries, which carry a suffix after the type. Three calls were made above but
    // two failures are expected, so not every refused call reports one.
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), std::string("FAILED_LOAD@0")), 2);
}

TEST(AdMobAsV3SetUp, NoDeviceLeavesTheManagerUnsupported) {
    AdStage ads;
    // Must come before make(), because support is settled while the manager is being constructed.
    rt::AdExtension::setCurrent(nullptr);
    auto manager = ads.make();
    EXPECT_FALSE(manager->isSupported());
    EXPECT_TRUE(ads.logged("AdMob is not supported on this platform."));
}

TEST(AdMobAsV3SetUp, WaitsForConsentThenSetsUpInOrder) {
    AdStage ads;
    // Keeps the gate open, so the constructor has to wait instead of setting up at once.
    ads.consent->init = false;
    ads.consent->iba = false;
    auto manager = ads.make();
    ads.runtime->advanceTime(1000);
    EXPECT_FALSE(ads.network->initialized());
    EXPECT_TRUE(ads.network->requests().empty());

    // Set-up runs inside this call: the checks below pass without any time being advanced.
    ads.consent->acquire();
    EXPECT_TRUE(ads.network->initialized());
    EXPECT_EQ(ads.network->interstitialUnit(), "android-interstitial");
    EXPECT_EQ(ads.network->bannerUnit(), "android-banner");
    int acquired = ads.logIndex("[AdMob] consent acquired with IBA value : false");
    int init = ads.logIndex("[AdMob] Init AdMob...");
    int preload = ads.logIndex("[AdMob] preloading interstitial");
    // A negative index would also satisfy the next comparison, so the first line must be proved
    // present. The chain of comparisons then covers the other two.
    EXPECT_GE(acquired, 0);
    EXPECT_LT(acquired, init);
    EXPECT_LT(init, preload);
    ASSERT_EQ(ads.network->requests().size(), 1u) << "the preload, and no rewarded video without its unit";

    // The gate's event is heard once.
    ads.consent->acquire();
    EXPECT_EQ(ads.network->requests().size(), 1u);
}

TEST(AdMobAsV3SetUp, SettledConsentSetsUpInsideTheConstructor) {
    AdStage ads;
    auto manager = ads.make();
    EXPECT_TRUE(ads.network->initialized());
    EXPECT_EQ(ads.network->requests().size(), 1u);
    // The request goes out in the constructor, but its answer needs time to arrive.
    ads.runtime->advanceTime(500);
    EXPECT_TRUE(ads.logged("Interstitial Received"));
    EXPECT_TRUE(manager->isInterstitialReady());
}

TEST(AdMobAsV3SetUp, MissingConsentGateIsAFault) {
    AdStage ads;
    AdSettings settings = ads.settings();
    settings.consent = nullptr;
    // Constructed directly, so the exception can come from the constructor alone. The gate is
    // required even though other settings are filled in.
    EXPECT_THROW(AdMobAsV3(ads.runtime->stage(), settings), std::invalid_argument);
}

struct UnitCase {
    const char* name;
    // Decides the platform. A value that is not Apple's, such as Desktop, gets the Android units.
    const char* manufacturer;
    bool testMode;
    AdUnitIds expected;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

class AdMobAsV3Units : public ::testing::TestWithParam<UnitCase> {};

// All three units are compared, so a mix of platforms within one set fails as well.
TEST_P(AdMobAsV3Units, ChosenByPlatformAndTestMode) {
    const UnitCase& c = GetParam();
    AdStage ads;
    // Set before make(), since the units are chosen during construction.
    ads.runtime->singleton<rt::DeviceInfo>().manufacturer = c.manufacturer;
    AdSettings settings = ads.settings();
    settings.testMode = c.testMode;
    // Both platforms get a reward id, so picking the wrong one shows up as a wrong value and not
    // as an empty one.
    settings.rewardIdAndroid = "android-reward";
    settings.rewardIdIOS = "ios-reward";
    auto manager = ads.make(settings);
    EXPECT_EQ(ads.network->interstitialUnit(), c.expected.interstitial);
    EXPECT_EQ(ads.network->bannerUnit(), c.expected.banner);
    EXPECT_EQ(ads.network->rewardedUnit(), c.expected.reward);
}

// In the last two rows test mode overrides the configured ids; the argument of testUnits is true
// for iOS and false for Android.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobAsV3Units,
    ::testing::Values(
        UnitCase{"Android", "Android Linux", false, {"android-interstitial", "android-banner", "android-reward"}},
        UnitCase{"Desktop", "Desktop", false, {"android-interstitial", "android-banner", "android-reward"}},
        UnitCase{"IOS", "Apple iOS", false, {"ios-interstitial", "ios-banner", "ios-reward"}},
        UnitCase{"AndroidTest", "Android Linux", true, AdUnitIds::testUnits(false)},
        UnitCase{"IOSTest", "Apple iOS", true, AdUnitIds::testUnits(true)}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting brings equal ids next to each other, so finding no equal neighbours proves all six
// distinct.
TEST(AdMobAsV3SetUp, TestUnitsDifferPerKindAndPlatform) {
    AdUnitIds android = AdUnitIds::testUnits(false);
    AdUnitIds ios = AdUnitIds::testUnits(true);
    std::vector<std::string> all = {android.interstitial, android.banner, android.reward,
                                    ios.interstitial,     ios.banner,     ios.reward};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

struct TagCase {
    const char* name;
    // The first two flags go into the consent gate, the next two are the tags expected in the
    // request. With both set, coppaEU wins and the child-directed tag stays off.
    bool coppaEU;
    bool coppa;
    bool underAge;
    bool childDirected;
    const char* logLine;
    friend void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }
};

class AdMobAsV3Request : public ::testing::TestWithParam<TagCase> {};

TEST_P(AdMobAsV3Request, CarriesAtMostOneChildProtectionTag) {
    const TagCase& c = GetParam();
    AdStage ads;
    ads.consent->coppaEU = c.coppaEU;
    ads.consent->coppa = c.coppa;
    auto manager = ads.make();
    // Stops here if nothing was sent, because front() on an empty list is undefined.
    ASSERT_EQ(ads.network->requests().size(), 1u);
    const rt::AdRequest& request = ads.network->requests().front();
    EXPECT_EQ(request.tagForUnderAgeOfConsent, c.underAge);
    EXPECT_EQ(request.tagForChildDirectedTreatment, c.childDirected);
    EXPECT_EQ(request.maxAdContentRating, "T");
    // Compared with default settings, so this holds as long as AdStage leaves the test devices
    // unchanged.
    EXPECT_EQ(request.testDevices, AdSettings{}.testDevices);
    EXPECT_TRUE(ads.logged(c.logLine));
    for (const char* other : {"COPPA EU served", "COPPA served", "IBA served"}) {
        // The conversion to std::string compares the text; two plain pointers would be compared by
        // address.
        if (std::string(other) == c.logLine) continue;
        EXPECT_FALSE(ads.logged(other)) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdMobAsV3Request,
                         ::testing::Values(TagCase{"BothSet", true, true, true, false, "COPPA EU served"},
                                           TagCase{"EuropeanOnly", true, false, true, false, "COPPA EU served"},
                                           TagCase{"ChildDirected", false, true, false, true, "COPPA served"},
                                           TagCase{"Neither", false, false, false, false, "IBA served"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobAsV3Request, ContentRatingFromConsentIsAdoptedAndKept) {
    AdStage ads;
    ads.consent->rating = "G";
    auto manager = ads.make();
    EXPECT_EQ(manager->contentRating(), "G");
    EXPECT_TRUE(ads.logged("Content Rating : G"));

    // An empty rating does not replace the one already adopted, so the second request must still
    // carry G.
    ads.consent->rating = "";
    ads.runtime->advanceTime(1000); // the preload is answered: one request at a time
    manager->loadInterstitialAd(false, 0, true);
    ASSERT_EQ(ads.network->requests().size(), 2u);
    EXPECT_EQ(ads.network->requests()[0].maxAdContentRating, "G");
    EXPECT_EQ(ads.network->requests()[1].maxAdContentRating, "G");
    EXPECT_FALSE(ads.logged("Content Rating : T"));
}

TEST(AdMobAsV3SetUp, ScreenSizeComesFromTheCapabilitiesUtility) {
    AdStage ads;
    EXPECT_EQ(ads.make()->getScreenInche(), 0) << "no utility, no size";
    auto& device = ads.runtime->singleton<rt::DeviceInfo>();
    // 1600 / 200 = 8 inches wide and 1200 / 200 = 6 inches high, so the diagonal is the square
    // root of 64 + 36, which is 10.
    device.screenWidth = 1600;
    device.screenHeight = 1200;
    device.dpi = 200;
    // The manager made before this call reported 0. The utility has to be installed before the
    // manager that is to use it.
    sim::DesktopCapabilities::install();
    auto manager = ads.make();
    EXPECT_DOUBLE_EQ(manager->getScreenInche(), 10.0);
    EXPECT_TRUE(manager->isTablet());
}

} // namespace
} // namespace game::test
