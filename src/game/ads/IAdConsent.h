#pragma once

#include <string>

namespace rt {
class EventDispatcher;
}

namespace game {

// What the ad manager reads of the boot-up consent gate: whether consent is settled, and the advertising settings
// derived from the player's answers. The gate implements it and sends CONSENT_ACQUIRE on consentEvents() when it
// completes; the ad manager waits for that event before it sets anything up.
class IAdConsent {
public:
    // Sent by the gate once consent is settled (isInit is true from then on).
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";

    virtual ~IAdConsent() = default;

    // Whether the gate has completed.
    virtual bool isInit() const = 0;
    // Whether interest-based ads are allowed.
    virtual bool isIBA() const = 0;
    // Whether ads must be child-directed.
    virtual bool isCoppa() const = 0;
    // Whether the player is under the age of consent of the European rules.
    virtual bool isCoppaEU() const = 0;
    // The maximum ad content rating the consent allows ("G", "PG", "T", "MA"), or empty for no opinion.
    virtual std::string getContentRating() const = 0;
    // The object that sends CONSENT_ACQUIRE (the gate itself).
    virtual rt::EventDispatcher& consentEvents() = 0;
};

} // namespace game
