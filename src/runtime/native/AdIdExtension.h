#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {

// The advertising-identifier extension of the device: the platform's resettable advertising id and the player's
// "limit ad tracking" choice. The mobile bridges implement it over the platform; the desktop build puts a stand-in
// in place. One per run: the back end installs it with setCurrent; a run without one has no advertising id.
//
// The answer to requestIdentifier arrives later, between ticks, never inside the call that asked.
class AdIdExtension {
public:
    // The identifier and whether the player limits ad tracking (true: the player does not want to be tracked).
    using Answer = std::function<void(const std::string& identifier, bool limitAdTracking)>;

    virtual ~AdIdExtension() = default;

    // Puts the run's extension in place (none: the device has no advertising-id extension).
    static void setCurrent(std::shared_ptr<AdIdExtension> extension);
    // The run's extension, or null.
    static AdIdExtension* current();

    // Starts the extension with the developer key of its service (empty where it needs none).
    virtual void init(const std::string& key) = 0;
    // Whether the extension works on this device.
    virtual bool isSupported() const = 0;
    // The native side's version text.
    virtual std::string version() const = 0;
    // Asks for the identifier; the answer is called once, between ticks.
    virtual void requestIdentifier(Answer answer) = 0;
};

} // namespace rt
