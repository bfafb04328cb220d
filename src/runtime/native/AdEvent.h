#pragma once

#include "runtime/events/Event.h"

#include <string>

namespace rt {

// A notice of the native ad extension about one of its ads (an interstitial, the rewarded video or the banner
// view), sent on that ad's dispatcher (AdExtension::interstitialEvents() and the others) between ticks.
class AdEvent : public Event {
public:
    // The ad was received and can be shown.
    static constexpr const char* LOADED = "adLoaded";
    // The ad could not be received; errorCode says why (AdExtension::ERROR_*).
    static constexpr const char* FAILED_TO_LOAD = "adFailedToLoad";
    // The ad covers the app (a full-screen ad) or was tapped (a banner).
    static constexpr const char* OPENED = "adOpened";
    // The full-screen ad was closed and the app is back.
    static constexpr const char* CLOSED = "adClosed";
    // The player left the app through the ad (the advertiser's page opened).
    static constexpr const char* LEFT_APPLICATION = "adLeftApplication";
    // The rewarded video started playing.
    static constexpr const char* VIDEO_STARTED = "adVideoStarted";
    // The rewarded video earned its reward (rewardAmount of rewardType).
    static constexpr const char* REWARDED = "adRewarded";

    explicit AdEvent(std::string type, int errorCode = 0) : Event(std::move(type)), errorCode(errorCode) {}
    AdEvent(std::string type, double rewardAmount, std::string rewardType)
        : Event(std::move(type)), rewardAmount(rewardAmount), rewardType(std::move(rewardType)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<AdEvent>(*this); }

    int errorCode = 0;
    double rewardAmount = 0;
    std::string rewardType;
};

} // namespace rt
