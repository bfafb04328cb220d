#pragma once

#include "runtime/display/MovieClip.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class EventDispatcher;
}

namespace game {

// The game's view of the device's advertising-id extension (rt::AdIdExtension), one per run. Made by init, it asks
// the extension for the identifier and the limit-ad-tracking flag and sends IDFA_RECEIVED on its class-wide event
// source once they are known; on a device without the extension it sends the event at once, before init returns.
class AdId : public rt::MovieClip {
public:
    // Sent on events() when the identifier is known (or known to be missing).
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    // Only init may make the instance; any other construction throws "Instantiate with init() first".
    AdId();

    // Makes the run's instance once (later calls give it).
    static AdId& init();
    // The run's instance; throws "Call init method first" before init.
    static AdId& instance();
    // Whether the advertising-id extension works on this device.
    static bool isSupported();
    // The class-wide event source that sends IDFA_RECEIVED.
    static rt::EventDispatcher& events();

    // The advertising identifier; none before the answer and on devices without the extension.
    const std::optional<std::string>& id() const { return m_id; }
    // True when the player has limited ad tracking.
    bool trackingEnabled() const { return m_trackingEnabled; }

    std::string typeName() const override { return "AdId"; }

private:
    void start();
    void onAnswer(const std::string& identifier, bool limitAdTracking);
    static void sendReceived();

    std::optional<std::string> m_id;
    bool m_trackingEnabled = false;
};

} // namespace game
