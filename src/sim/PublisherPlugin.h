#pragma once

#include "runtime/native/PublisherExtension.h"

#include <set>
#include <string>
#include <vector>

namespace sim {

// The desktop stand-in of the publisher's native extension: a "device" with a configurable list of installed
// packages and a fixed vendor id. Its notices (a removed package, an error) reach the game between ticks, as the
// native side's would.
class PublisherPlugin : public rt::PublisherExtension {
public:
    struct Settings {
        // Whether "isSupported" answers true.
        bool supported = true;
        // When set, every native call fails (version, implementation, unique id and listening answer none/false).
        bool callsFail = false;
        std::string version = "1.0.119";
        std::string implementation = "desktop";
        // The answer of "deviceUniqueId" for the type "vendor"; other types have no id on the desktop.
        std::string vendorId = "8c1f2d5e-3a4b-4c6d-9e7f-0a1b2c3d4e5f";
        // The packages the device has installed, by package name.
        std::vector<std::string> installedPackages;
    };

    explicit PublisherPlugin(Settings settings);
    PublisherPlugin() : PublisherPlugin(Settings{}) {}

    // Makes every context of the current run a new plugin with these settings; `made` (optional) receives each.
    static void install(Settings settings, std::vector<std::shared_ptr<PublisherPlugin>>* made = nullptr);

    bool isSupported() override;
    std::optional<std::string> version() override;
    std::optional<std::string> implementation() override;
    std::optional<std::string> deviceUniqueId(const std::string& idType) override;
    bool listenNative(const std::string& eventType) override;
    void dispose() override;

    // The installed packages, in installation order.
    const std::vector<std::string>& installedPackages() const { return m_settings.installedPackages; }
    // Installs a package (nothing is reported: the native side watches removals only).
    void installPackage(const std::string& packageName);
    // Removes an installed package as the user would; reported between ticks when the game listens for removals.
    // False when no such package was installed.
    bool removePackage(const std::string& packageName);
    // Sends an "extension:error" notice with the text between ticks.
    void reportError(const std::string& text);

    // Whether the game asked the native side to report that event type.
    bool listensNative(const std::string& eventType) const { return m_nativeListened.count(eventType) > 0; }
    bool disposed() const { return m_disposed; }

    std::string typeName() const override { return "PublisherPlugin"; }

private:
    void postStatus(std::string code, std::string level);

    Settings m_settings;
    std::set<std::string> m_nativeListened;
    bool m_disposed = false;
};

} // namespace sim
