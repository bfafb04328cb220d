/*
 * Exercises the simulated ad network, its test banner and interstitial views, and the desktop
 * device capabilities. A test installs an AdNetwork with chosen options, creates an ad unit, loads
 * it and shows it. The results arrive as events or views once the headless clock moves, not inside
 * the calls, which is why short advanceTime steps stand between them. Notices collects the events
 * in order, while the table-driven tests cover the option parsers and the banner sizes.
 */
#include "sim/AdNetwork.h"
#include "game/localization/LocFixture.h"
#include "sim/DesktopCapabilities.h"
#include "sim/TestAdScreen.h"
#include "sim/TestBannerView.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/Directories.h"
#include "runtime/native/AdEvent.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sim {
namespace {

// Records the notices of one ad's dispatcher as their types (with the error code of a failed load).
struct Notices {
    // The listeners capture this and are not removed again, so a Notices object must not be copied
    // or moved, and must outlive the last event sent. Create it before the first load to miss
    // nothing.
    explicit Notices(rt::EventDispatcher& source) {
        for (const char* type :
             {rt::AdEvent::LOADED, rt::AdEvent::FAILED_TO_LOAD, rt::AdEvent::OPENED, rt::AdEvent::CLOSED,
              rt::AdEvent::LEFT_APPLICATION, rt::AdEvent::VIDEO_STARTED, rt::AdEvent::REWARDED})
            source.addEventListener(type, [this](rt::Event& e) {
                // The cast is unchecked: it relies on these event types being sent as AdEvent
                // objects and nothing else.
                auto& notice = static_cast<rt::AdEvent&>(e);
                lines.push_back(e.type() == rt::AdEvent::FAILED_TO_LOAD
                                    ? e.type() + ":" + std::to_string(notice.errorCode)
                                    : e.type());
            });
    }
    std::vector<std::string> lines;
};

struct FillCase {
    const char* mode;
    // One entry per load made in a row on the same network: true where the load should succeed.
    std::vector<bool> fills;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.mode; }
};

// Carries the parameter and no state; the runtime and the network are built inside the test body.
class AdNetworkFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(AdNetworkFill, LoadsAnswerAfterTheDelayAsTheModeSays) {
    const FillCase& c = GetParam();
    rt::HeadlessRuntime runtime;
    AdNetworkOptions options;
    std::optional<AdNetworkOptions::Mode> mode = AdNetworkOptions::parseMode(c.mode);
    // Has to stop the test here, since the optional is dereferenced on the next line.
    ASSERT_TRUE(mode);
    options.setMode(*mode);
    options.loadDelayMs = 250;
    auto network = AdNetwork::install(options);
    Notices notices(network->interstitialEvents());
    network->createInterstitial("unit");
    // The rounds share one network on purpose: "alternate" depends on how many loads came before,
    // so a fresh network for each round would fill every time.
    for (bool fills : c.fills) {
        // Drops the opened and closed notices left by the previous round, so the comparison below
        // sees this load alone.
        notices.lines.clear();
        network->loadInterstitial({});
        EXPECT_TRUE(notices.lines.empty()) << "never inside the call";
        // 249 ms and then 1 ms pin the answer to exactly the 250 ms delay.
        runtime.advanceTime(249);
        EXPECT_TRUE(notices.lines.empty());
        runtime.advanceTime(1);
        EXPECT_EQ(notices.lines, std::vector<std::string>{fills ? "adLoaded" : "adFailedToLoad:3"});
        EXPECT_EQ(network->isInterstitialLoaded(), fills);
        if (!fills) continue;
        // A shown ad is used up, so the next load asks the network again.
        network->showInterstitial();
        // Opening and closing take effect as the clock moves, so both need a little time before
        // the next load starts.
        runtime.advanceTime(10);
        network->closeInterstitial();
        runtime.advanceTime(10);
    }
}

// The last argument turns the mode word into the test name. GoogleTest allows letters, digits and
// underscores there and requires unique names.
INSTANTIATE_TEST_SUITE_P(Modes, AdNetworkFill,
                         ::testing::Values(FillCase{"fill", {true, true, true}},
                                           FillCase{"never", {false, false, false}},
                                           FillCase{"alternate", {true, false, true, false}}),
                         [](const auto& info) { return std::string(info.param.mode); });

// The runner's `--ads` words: each sets the fill and the support together, so a later word undoes an earlier
// "unsupported"; anything but the exact words is refused.
TEST(AdNetworkOptions, ModeWordsSetFillAndSupport) {
    using Fill = AdNetworkOptions::Fill;
    // supported and fill are the state of the options after the word was handled, not what the
    // word itself asks for. An unknown word must leave both as they were.
    struct Case {
        const char* word;
        bool known;
        bool supported;
        Fill fill;
    };
    // The order of the rows matters, because they run on one options object. "unsupported" turns
    // support off and leaves the fill at Alternate from the row before, and the four refused words
    // then repeat that same state.
    const std::vector<Case> cases = {
        {"fill", true, true, Fill::Always},           {"never", true, true, Fill::Never},
        {"alternate", true, true, Fill::Alternate},   {"unsupported", true, false, Fill::Alternate},
        {"Fill", false, false, Fill::Alternate},      {"", false, false, Fill::Alternate},
        {"sometimes", false, false, Fill::Alternate}, {"never ", false, false, Fill::Alternate},
    };
    AdNetworkOptions options;
    for (const Case& c : cases) {
        std::optional<AdNetworkOptions::Mode> mode = AdNetworkOptions::parseMode(c.word);
        EXPECT_EQ(mode.has_value(), c.known) << "'" << c.word << "'";
        if (mode) options.setMode(*mode);
        EXPECT_EQ(options.supported, c.supported) << "'" << c.word << "'";
        EXPECT_EQ(options.fill, c.fill) << "'" << c.word << "'";
    }
    // Follows the "unsupported" row, so it shows support coming back along with the new fill.
    options.setMode(AdNetworkOptions::Mode::Fill);
    EXPECT_TRUE(options.supported);
    EXPECT_EQ(options.fill, Fill::Always);
    EXPECT_EQ(std::string(AdNetworkOptions::MODE_WORDS), "fill|never|alternate|unsupported");
}

TEST(AdNetworkOptions, LoadDelayIsWholeMillisecondsUpToTenMinutes) {
    // The upper limit is included: 10 × 60 × 1000 = 600000 passes and 600001 does not. The whole
    // text must be digits, so signs, spaces, units and fractions are refused, and so is a number
    // too large for a 32-bit int.
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"0", 0},
        {"1500", 1500},
        {"600000", 600000},
        {"600001", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"12ms", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AdNetworkOptions::parseLoadDelayMs(text), expected) << "'" << text << "'";
}

TEST(AdNetwork, UnsupportedRefusesEveryCall) {
    rt::HeadlessRuntime runtime;
    // The fields not named here keep their defaults.
    auto network = AdNetwork::install({.supported = false});
    EXPECT_FALSE(network->isSupported());
    EXPECT_FALSE(network->isInterstitialSupported());
    EXPECT_THROW(network->createInterstitial("unit"), std::logic_error);
    EXPECT_THROW(network->loadBanner({}), std::logic_error);
    // Installing makes the network the current extension even when it is unsupported, so callers
    // can still reach it to ask isSupported().
    EXPECT_EQ(rt::AdExtension::current(), network);
}

TEST(AdNetwork, InterstitialCoversTheWindowUntilClosedAndSendsTheAppAway) {
    rt::HeadlessRuntime runtime;
    auto network = AdNetwork::install({.loadDelayMs = 0});
    Notices notices(network->interstitialEvents());
    network->createInterstitial("unit");
    network->loadInterstitial({});
    // A delay of 0 still does not answer inside the call, so the clock has to move before the ad
    // can be shown.
    runtime.advanceTime(1);
    network->showInterstitial();
    EXPECT_FALSE(network->isInterstitialLoaded()) << "an ad is shown once";
    EXPECT_EQ(network->interstitialScreen(), nullptr) << "it opens between ticks";
    runtime.advanceTime(1);
    TestAdScreen* screen = network->interstitialScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(runtime.app().active());

    // Something the game puts on the stage afterwards goes under the ad at the next frame.
    runtime.stage().addChild(rt::make<rt::Sprite>());
    runtime.advanceFrames(1);
    // The last child is drawn on top, so the ad must have moved itself back above the sprite added
    // after it.
    EXPECT_EQ(runtime.stage().getChildIndex(screen), runtime.stage().numChildren() - 1);
    EXPECT_DOUBLE_EQ(screen->width(), 1024);
    EXPECT_DOUBLE_EQ(screen->height(), 680);

    rt::Sprite& close = screen->closeButton();
    EXPECT_GE(close.width(), 64);
    EXPECT_GE(close.height(), 64);
    // Clicks the middle of the button, using its own x and y as the click position; this relies on
    // the ad screen adding no offset. Neither close nor screen is used after this, because the
    // click takes the view down.
    runtime.click(close.x() + close.width() / 2, close.y() + close.height() / 2);
    EXPECT_EQ(network->interstitialScreen(), nullptr);
    // The view goes at once, but the app becomes active again and the closing notice is complete
    // only after the clock has moved.
    runtime.advanceTime(1);
    EXPECT_TRUE(runtime.app().active());
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"adLoaded", "adOpened", "adClosed"}));
}

// The card counts the seconds down, so that a person watching an unattended run knows it goes on by itself.
TEST(AdNetwork, InterstitialCountsDownAndClosesByItselfAfterFiveSeconds) {
    rt::HeadlessRuntime runtime;
    // The card's words come from the game's language files, in English.
    rt::test::TempFolder storage;
    runtime.singleton<rt::Directories>().setRoot(storage.path);
    // Set before the ad opens, because the texts compared below need the library to be in place by
    // then.
    game::Assets::setLibrary(&game::test::languageLibrary());
    auto network = AdNetwork::install({.loadDelayMs = 0});
    Notices notices(network->interstitialEvents());
    network->createInterstitial("unit");
    network->loadInterstitial({});
    runtime.advanceTime(1);
    network->showInterstitial();
    // The ad opens within this millisecond, and its five seconds count from here.
    runtime.advanceTime(1);
    for (const char* body :
         {"Closes by itself in 5", "Closes by itself in 4", "Closes by itself in 3", "Closes by itself in 2"}) {
        // Checked on each pass before body() is called, since the pointer is null once the ad has
        // closed.
        ASSERT_NE(network->interstitialScreen(), nullptr) << body;
        EXPECT_EQ(network->interstitialScreen()->body(), body);
        runtime.advanceTime(1000);
    }
    ASSERT_NE(network->interstitialScreen(), nullptr);
    EXPECT_EQ(network->interstitialScreen()->body(), "Closes by itself in 1");
    // Four passes took 4000 ms, so this reaches 4990 with the ad still up; the next 20 ms take it
    // past 5000.
    runtime.advanceTime(990);
    EXPECT_NE(network->interstitialScreen(), nullptr);
    runtime.advanceTime(20);
    EXPECT_EQ(network->interstitialScreen(), nullptr);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"adLoaded", "adOpened", "adClosed"}));
    EXPECT_TRUE(runtime.app().active());
}

// Width, height and expectedHeight are in device pixels; dpi converts them to density pixels,
// where 160 dpi means one pixel each.
struct SmartCase {
    int width;
    int height;
    double dpi;
    int expectedHeight;
    friend void PrintTo(const SmartCase& c, std::ostream* os) {
        *os << c.width << " x " << c.height << " at " << c.dpi << " dpi";
    }
};

class TestBannerSize : public ::testing::TestWithParam<SmartCase> {};

TEST_P(TestBannerSize, SmartBannerFollowsTheScreenHeightInDensityPixels) {
    const SmartCase& c = GetParam();
    // A static function of three numbers, so no runtime or network is needed.
    rt::AdExtension::PixelSize size = TestBannerView::smartBannerSize(c.width, c.height, c.dpi);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.expectedHeight);
}

// Height in dp is pixels × 160 / dpi, and the result is scaled back the same way. For 1080 pixels
// at 480 dpi that is 360 dp, so a banner of 32 dp becomes 32 × 3 = 96 pixels. At 96 dpi 680 pixels
// are about 1133 dp, and 90 dp become 90 × 0.6 = 54. The 720 dp row pins the edge: it still gets
// 50, not 90.
INSTANTIATE_TEST_SUITE_P(Screens, TestBannerSize,
                         ::testing::Values(SmartCase{640, 360, 160, 32},    // 360 dp high
                                           SmartCase{1920, 1080, 480, 96},  // 360 dp at 3x
                                           SmartCase{1280, 720, 160, 50},   // exactly 720 dp
                                           SmartCase{2048, 1536, 320, 180}, // 768 dp at 2x
                                           SmartCase{1024, 680, 96, 54}),   // desktop default: 90 dp
                         [](const auto& info) {
                             const SmartCase& c = info.param;
                             // Built from letters and digits alone, as test names require. The dpi
                             // is cut to a whole number, so rows that differ just in its fraction
                             // would clash.
                             return "Screen" + std::to_string(c.width) + "x" + std::to_string(c.height) + "At" +
                                    std::to_string(int(c.dpi)) + "Dpi";
                         });

TEST(AdNetwork, BannerIsDrawnAtTheAlignedEdgeOnlyOnceReceivedAndShown) {
    rt::HeadlessRuntime runtime;
    // Twice the 1024 × 680 stage in both directions, so mixing up device pixels and stage units
    // shows as a factor of two.
    runtime.stage().setScreenSize(2048, 1360);
    auto network = AdNetwork::install({.loadDelayMs = 100});
    network->createBanner("unit", rt::AdExtension::BannerSize::SmartBanner);
    EXPECT_EQ(network->bannerSize().height, 0);
    network->setBannerAlignment(rt::AdExtension::HorizontalAlign::Center, rt::AdExtension::VerticalAlign::Top);
    // Showing before anything is loaded is allowed: the request is remembered, and the view
    // appears when the load answers, 100 ms later.
    network->showBanner();
    network->loadBanner({});
    EXPECT_EQ(network->bannerView(), nullptr);
    runtime.advanceTime(100);
    ASSERT_NE(network->bannerView(), nullptr);
    rt::AdExtension::PixelSize size = network->bannerSize();
    EXPECT_EQ(size.width, 2048);
    // Device pixels to stage units: half of each on this screen.
    EXPECT_NEAR(network->bannerView()->height(), size.height / 2.0, 1.5);
    EXPECT_NEAR(network->bannerView()->width(), 1024, 1.5);
    EXPECT_EQ(network->bannerView()->y(), 0);

    network->setBannerAlignment(rt::AdExtension::HorizontalAlign::Center, rt::AdExtension::VerticalAlign::Bottom);
    // Realigning moves the visible banner without waiting for the clock. Its lower edge now meets
    // the stage's height of 680, give or take rounding to whole pixels.
    EXPECT_NEAR(network->bannerView()->y() + network->bannerView()->height(), 680, 1.5);
    network->hideBanner();
    EXPECT_EQ(network->bannerView(), nullptr);
    // Hiding keeps the banner unit, while destroying ends it, so a later show is a logic error and
    // not a silent no-op.
    network->destroyBanner();
    EXPECT_THROW(network->showBanner(), std::logic_error);
}

TEST(DesktopCapabilities, DiagonalFromThePixelsAndTheDensity) {
    rt::HeadlessRuntime runtime;
    auto& device = runtime.singleton<rt::DeviceInfo>();
    // The device values have to be in place before init, which is when the diagonal is worked out.
    device.screenWidth = 1080;
    device.screenHeight = 1920;
    device.dpi = 440;
    auto capabilities = DesktopCapabilities::install();
    EXPECT_EQ(capabilities->screenInches(), 0) << "not measured before init";
    capabilities->init(runtime.stage());
    // The diagonal is √(1080² + 1920²) ≈ 2202.9 pixels, and 2202.9 / 440 ≈ 5.007 inches.
    EXPECT_NEAR(capabilities->screenInches(), 5.01, 0.01);
    EXPECT_FALSE(capabilities->isTablet());
    EXPECT_EQ(rt::DeviceCapabilities::current(), capabilities.get());
}

} // namespace
} // namespace sim
