#pragma once

#include "runtime/native/AdIdExtension.h"

#include <memory>
#include <string>

namespace sim {

// The desktop stand-in of the advertising-id extension. The "device" has one advertising id, made at random on
// first use and kept in a local store, so it stays the same from run to run (as the platform's does until the
// player resets it). The limit-ad-tracking flag and whether the extension is there at all come from the options,
// which the runner sets from `--limit-ad-tracking` and `--no-ad-id`.
class AdIdPlugin : public rt::AdIdExtension {
public:
    struct Options {
        // False: the device has no advertising-id extension (isSupported answers false).
        bool supported = true;
        // The player's "limit ad tracking" choice.
        bool limitAdTracking = false;
        // The local store the identifier is kept in.
        std::string storeName = "advertisingId";
    };

    static constexpr const char* VERSION = "1.0.0-desktop";
    // The store property that holds the identifier.
    static constexpr const char* ID_PROPERTY = "id";

    explicit AdIdPlugin(Options options);
    AdIdPlugin() : AdIdPlugin(Options{}) {}

    // Makes a plugin with these options the current run's extension and gives it.
    static std::shared_ptr<AdIdPlugin> install(Options options);

    void init(const std::string& key) override { m_key = key; }
    bool isSupported() const override { return m_options.supported; }
    std::string version() const override { return VERSION; }
    void requestIdentifier(Answer answer) override;

    // The device's advertising id (made and stored on first use).
    std::string identifier();
    // The key given to init.
    const std::string& key() const { return m_key; }

private:
    static std::string randomUuid();

    Options m_options;
    std::string m_key;
};

} // namespace sim
