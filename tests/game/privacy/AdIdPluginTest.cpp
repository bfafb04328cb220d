/*
 * Checks the advertising identifier that AdId reports when the simulated plugin answers it. Each
 * run installs the plugin with its options, listens for IDFA_RECEIVED and then calls init; the
 * answer arrives with the next frame. The store folder is what links runs, so running twice on one
 * folder acts as one device and another folder as a second device.
 */
#include "sim/AdIdPlugin.h"

#include "AdId.h"
#include "PopupFixtures.h"

#include "runtime/events/Event.h"

#include <gtest/gtest.h>

#include <regex>

using namespace game;

namespace {

// The identifier and flag that AdId reports in a fresh run on the folder.
std::pair<std::optional<std::string>, bool> answerOfRun(const std::filesystem::path& folder,
                                                        sim::AdIdPlugin::Options options) {
    rt::HeadlessRuntime runtime;
    test::storeUnder(runtime, folder);
    sim::AdIdPlugin::install(options);
    int received = 0;
    // The listener is added before init so that an answer sent too early, inside init, would be
    // counted and caught by the check for 0.
    AdId::events().addEventListener(AdId::IDFA_RECEIVED, [&](rt::Event&) { ++received; });
    AdId& adId = AdId::init();
    EXPECT_EQ(received, 0); // the answer comes between ticks, not inside init
    runtime.advanceFrames(1);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(runtime.log().contains("IDFA Supported: true"));
    return {adId.id(), adId.trackingEnabled()};
}

TEST(AdIdPluginTest, TheIdentifierStaysTheSameAcrossRunsAndDiffersBetweenDevices) {
    iotest::TempFolder folder;
    auto first = answerOfRun(folder.path / "device", {});
    auto second = answerOfRun(folder.path / "device", {});
    auto other = answerOfRun(folder.path / "other", {});
    ASSERT_TRUE(first.first.has_value());
    // The form of a random UUID: the third group starts with the version digit 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(*first.first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                          "[0-9a-f]{12}")));
    EXPECT_EQ(first.first, second.first);
    EXPECT_NE(first.first, other.first);
}

TEST(AdIdPluginTest, TheLimitFlagAndMissingExtensionAreReported) {
    iotest::TempFolder folder;
    sim::AdIdPlugin::Options limited;
    limited.limitAdTracking = true;
    EXPECT_TRUE(answerOfRun(folder.path, limited).second);
    // Same folder as the limited run: the flag follows the current options and isn't carried over
    // from the store.
    EXPECT_FALSE(answerOfRun(folder.path, {}).second);

    rt::HeadlessRuntime runtime;
    test::storeUnder(runtime, folder.path);
    sim::AdIdPlugin::Options missing;
    missing.supported = false;
    sim::AdIdPlugin::install(missing);
    // Without the extension the state can be read right after init, with no frame in between.
    AdId& adId = AdId::init();
    EXPECT_FALSE(AdId::isSupported());
    EXPECT_FALSE(adId.id().has_value());
    EXPECT_FALSE(adId.trackingEnabled());
}

} // namespace
