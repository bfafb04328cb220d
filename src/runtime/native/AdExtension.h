#pragma once

#include "runtime/core/Object.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/native/AdRequest.h"

#include <memory>
#include <string>

namespace rt {

// The native ad extension of the device: one interstitial, one rewarded video and one banner view of the ad
// network, as the game's ad manager uses them. The mobile bridges implement it over the platform; the desktop
// build puts a stand-in in place. One per run: the back end installs it with setCurrent, and a run without one has
// no ads.
//
// Calls answer at once; what the network does later arrives as AdEvent notices on the ad's own dispatcher, always
// between ticks, never inside the call that caused it. A call that cannot be carried out (a load or show before
// the ad was created, a banner operation without a banner view) throws std::logic_error.
class AdExtension : public Object {
public:
    // The banner sizes the network offers; the smart banner spans the screen's width at a height that suits it.
    enum class BannerSize { SmartBanner };
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };
    // A size in device pixels.
    struct PixelSize {
        int width = 0;
        int height = 0;
    };

    // Error codes of FAILED_TO_LOAD.
    static constexpr int ERROR_INTERNAL = 0;
    static constexpr int ERROR_INVALID_REQUEST = 1;
    static constexpr int ERROR_NETWORK = 2;
    static constexpr int ERROR_NO_FILL = 3;

    AdExtension();
    ~AdExtension() override;

    // Puts the run's extension in place (none: the device has no ad extension).
    static void setCurrent(std::shared_ptr<AdExtension> extension);
    // The run's extension, or null.
    static std::shared_ptr<AdExtension> current();

    // Whether the extension works on this device at all.
    virtual bool isSupported() const = 0;
    // Starts the network's platform (the application identifier is read on iOS only).
    virtual void initialize(const std::string& iosApplicationId) = 0;

    // --- interstitial ---
    virtual bool isInterstitialSupported() const = 0;
    // Makes the interstitial for an ad unit; a second call replaces it.
    virtual void createInterstitial(const std::string& unitId) = 0;
    // Asks the network for an interstitial; LOADED or FAILED_TO_LOAD follows.
    virtual void loadInterstitial(const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    // Shows the loaded interstitial over the app; OPENED, later CLOSED (or LEFT_APPLICATION) follow.
    virtual void showInterstitial() = 0;

    // --- rewarded video ---
    virtual bool isRewardedSupported() const = 0;
    virtual void createRewarded() = 0;
    // Asks the network for a rewarded video of an ad unit; LOADED or FAILED_TO_LOAD follows.
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request) = 0;
    virtual bool isRewardedLoaded() const = 0;
    // Plays the loaded video: OPENED, VIDEO_STARTED, REWARDED when watched to the end, CLOSED.
    virtual void showRewarded() = 0;

    // --- banner view ---
    // Makes the banner view for an ad unit, hidden and empty.
    virtual void createBanner(const std::string& unitId, BannerSize size) = 0;
    // Asks the network for a banner; LOADED (the size is known from then on) or FAILED_TO_LOAD follows.
    virtual void loadBanner(const AdRequest& request) = 0;
    // Where the banner view sits on the screen.
    virtual void setBannerAlignment(HorizontalAlign horizontal, VerticalAlign vertical) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Removes the banner view; a new one needs createBanner.
    virtual void destroyBanner() = 0;
    // The received banner's size in device pixels; 0 × 0 before one was received.
    virtual PixelSize bannerSize() const = 0;

    // Where each ad's notices are sent (AdEvent).
    EventDispatcher& interstitialEvents() { return *m_interstitialEvents; }
    EventDispatcher& rewardedEvents() { return *m_rewardedEvents; }
    EventDispatcher& bannerEvents() { return *m_bannerEvents; }

    std::string typeName() const override { return "AdExtension"; }

private:
    std::shared_ptr<EventDispatcher> m_interstitialEvents;
    std::shared_ptr<EventDispatcher> m_rewardedEvents;
    std::shared_ptr<EventDispatcher> m_bannerEvents;
};

} // namespace rt
