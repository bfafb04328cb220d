/*
 * Checks how the platform code, the application id and the mobile flag are derived from the device
 * and identity of the current run, and what is logged about them. Each test creates a runtime
 * first, changes its singletons where needed and only then builds a PlatformPrivacy, because that
 * object reads them from the run.
 */
#include "privacy/PlatformPrivacy.h"

#include "privacy/PlatformIdentity.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/native/DeviceInfo.h"

#include <gtest/gtest.h>

using game::PlatformIdentity;
using game::PlatformPrivacy;

TEST(PlatformPrivacyTest, DesktopBuildUsesItsOwnCodeAndApplicationId) {
    rt::HeadlessRuntime runtime;
    PlatformPrivacy platform;
    EXPECT_EQ(platform.platformOS(), rt::DeviceInfo::desktopVersionText());
    EXPECT_EQ(platform.applicationID(), PlatformIdentity::kBuildApplicationId);
    EXPECT_FALSE(platform.mobile());
    EXPECT_TRUE(runtime.log().contains("[Platform]   INSTALLED, DESKTOP, " + platform.platformOS() +
                                       ", APP_ID:" + PlatformIdentity::kBuildApplicationId));
}

TEST(PlatformPrivacyTest, PlatformCodeComesFromTheRunsDevice) {
    rt::HeadlessRuntime runtime;
    // The code is the part before the space: "AND 33,1" gives "AND", which counts as mobile.
    runtime.singleton<rt::DeviceInfo>().versionText = "AND 33,1";
    PlatformPrivacy platform;
    EXPECT_EQ(platform.platformOS(), "AND");
    EXPECT_TRUE(platform.mobile());
}

// A code that is not recognised, such as "LN", becomes UNK and counts as mobile, while WIN and MAC
// are desktop. An id that is absent, empty or holds characters such as & or / reads "none", and in
// the logged rows that goes with STANDALONE instead of INSTALLED.
TEST(PlatformPrivacyTest, CodesAndIdentifiersFromThePlatform) {
    struct Case {
        const char* versionText;
        std::optional<std::string> applicationId;
        const char* os;
        const char* id;
        bool mobile;
        const char* logLine;
    } cases[] = {
        {"AND 32,0,0", "com.quillora.pizzachef", "AND", "com.quillora.pizzachef", true,
         "[Platform]   INSTALLED, MOBILE, AND, APP_ID:com.quillora.pizzachef"},
        {"IOS 17", std::nullopt, "IOS", "none", true, "[Platform]   STANDALONE, MOBILE, IOS, APP_ID:none"},
        {"WIN 10,0", "a&b=c", "WIN", "none", false, "[Platform]   STANDALONE, DESKTOP, WIN, APP_ID:none"},
        {"MAC", "", "MAC", "none", false, nullptr},
        {"LN", "x", "UNK", "x", true, nullptr},
        {"L/X 1", "x/../y", "UNK", "none", true, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh runtime for each row keeps the identity and the log of one row out of the next.
        rt::HeadlessRuntime runtime;
        PlatformIdentity identity;
        identity.versionText = c.versionText;
        identity.applicationId = c.applicationId;
        runtime.setSingleton(std::make_shared<PlatformIdentity>(identity));
        PlatformPrivacy platform; // reads the run's identity
        EXPECT_EQ(platform.platformOS(), c.os) << c.versionText;
        EXPECT_EQ(platform.applicationID(), c.id) << c.versionText;
        EXPECT_EQ(platform.mobile(), c.mobile) << c.versionText;
        if (c.logLine) {
            EXPECT_TRUE(runtime.log().contains(c.logLine)) << c.logLine;
        }
    }
}
