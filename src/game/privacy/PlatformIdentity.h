#pragma once

#include <optional>
#include <string>

namespace game {

// What the platform says about itself to the consent engine: its runtime version text, whose first three letters
// are the platform code, and the identifier the application is installed under, where the platform has a facility
// for installed applications. One per runtime; the defaults describe this desktop build, and a mobile bridge (or a
// test) puts its own in place with Runtime::setSingleton<PlatformIdentity>().
struct PlatformIdentity {
    // The identifier of this build of the game as an installed application.
    static constexpr const char* kBuildApplicationId = "com.quillora.pizzachef";

    // The run's device's version text (rt::DeviceInfo), or a default device's outside a run.
    static std::string deviceVersionText();

    // The platform's version text ("LNX" on Linux desktops; "AND ..." or "IOS ..." from the mobile bridges).
    std::string versionText = deviceVersionText();
    // The installed application's identifier; none where the platform has no such facility.
    std::optional<std::string> applicationId = std::string(kBuildApplicationId);
};

} // namespace game
