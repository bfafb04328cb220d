#pragma once

#include "ads/AdBannerBacking.h"
#include "ads/AdOverlays.h"
#include "ads/AdSettings.h"

#include "webgame/utils/EventMap.h"

#include "runtime/events/EventDispatcher.h"
#include "runtime/native/AdRequest.h"

#include <memory>
#include <string>

namespace rt {
class AdEvent;
class AdExtension;
class Event;
class Shape;
class Stage;
class Timer;
} // namespace rt

namespace game {

class AdLoadingScreen;

// The game's ad manager: banners, interstitials and rewarded video of the ad network through the device's native
// ad extension (rt::AdExtension). It waits for the consent gate before it sets anything up, builds every request
// from the consent (content rating, under-age and child-directed tags), keeps the game's backing shapes behind a
// banner, schedules interstitials behind a loading screen within a quiet time after each activation of the app
// and a limit per app life, and turns the native notices into its own events, which the game listens to.
//
// Make it with rt::make: it subscribes to the app, the extension and the gate, and its delayed work checks that it
// still exists. Every log line starts with "[AdMob] ".
class AdMobAsV3 : public rt::EventDispatcher {
public:
    // --- events sent to the manager's listeners (each type text is its name) ---
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
    static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
    static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";

    // No interstitial is shown until this long after the app's last activation.
    static constexpr int ACTIVATE_TIME_DELAY = 7000;
    // The same for rewarded video.
    static constexpr int ACTIVATE_TIME_DELAY_REWARD = 2000;
    static constexpr int SUB_BANNER_SPACE = AdBannerBacking::SUB_BANNER_SPACE;
    // The wait before a fade-out of the loading screen or the black cover, and the fade's length.
    static constexpr int FADE_DELAY_MS = AdOverlays::FADE_DELAY_MS;
    static constexpr double FADE_SECONDS = AdOverlays::FADE_SECONDS;
    // How long the loading screen counts before the interstitial may show.
    static constexpr int LOADING_SECONDS = 3;
    // The most interstitials shown in one app life.
    static constexpr int interstialShowedUpMax = 8;
    // After a failed interstitial load the next is tried after a pause that doubles from the first to the last.
    static constexpr int RELOAD_PAUSE_FIRST_MS = 30000;
    static constexpr int RELOAD_PAUSE_MAX_MS = 600000;

    // Reads the stage's size once, chooses the unit identifiers, and sets up at once when consent is settled (or
    // on the gate's CONSENT_ACQUIRE). std::invalid_argument without a consent gate.
    AdMobAsV3(rt::Stage& stage, AdSettings settings);
    ~AdMobAsV3() override;

    // Interstitials shown in this app life (class-wide, never reset).
    static int interstialShowedUp();

    // Whether the native ad extension works on this device; false for the life of the app otherwise.
    bool isSupported() const { return m_supported; }

    // --- banners ---
    // Loads and shows the banner centred at the top or the bottom edge.
    void showAdTop();
    void showAdBottom();
    // Loads a new banner into the banner view.
    void refreshAd();
    // Shows or hides the banner and its backing shapes.
    void setVisibility(bool visible);
    void toggleAdVisibility();
    // Removes the banner and its backing shapes; sends DESTROY_BANNER.
    void destroyAd();
    // Removes the banner after `delay` ms (TIMER_ENDED first); at once for 999 ms or less.
    void timerHandlerEndDestroyBannerStart(int delay = 0);

    // --- device ---
    // The screen's diagonal in inches, and whether it is a tablet's (device-capabilities utility; 0 and false
    // without one).
    double getScreenInche() const;
    bool isTablet() const;

    // --- interstitials and rewarded video ---
    void setPreloadInterstitial(bool preload) { m_preloadInterstitial = preload; }
    // Loads an interstitial: with autoDisplay counted as shown; without it either as a preload or, waiting up to
    // maxDelaySecond one-second ticks (0: without end), shown as soon as it arrives.
    void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
    // Whether an interstitial is loaded (false while ads are off).
    bool isInterstitialReady();
    // Shows the interstitial, after the three-second loading screen when asked; FAILED_LOAD when it cannot.
    // Answers whether SCREEN_DISMISSED or FAILED_LOAD will follow (or already came): false while ads are off, when
    // the call does nothing at all and the caller must undo what it did for the ad itself.
    bool showInterstitialAd(bool withLoadingScreen = false);
    // Plays the rewarded video when one is loaded and the quiet time has passed; FAILED_LOAD otherwise.
    void showRewardAd();
    // Whether the last rewarded video earned its reward.
    bool didReceiveReward() const { return m_rewardReceived; }

    // --- state, as the game and tests read it ---
    bool adIsVisible() const { return m_adIsVisible; }
    // Ads may be loaded and shown (false while the app is in the background or closing).
    bool showAds() const { return m_showAds; }
    bool deactivateMode() const { return m_deactivateMode; }
    // getTimer() of the app's last activation.
    int timerLastActivate() const { return m_timerLastActivate; }
    // "top" or "bottom" while a banner is shown, else empty.
    const std::string& bannerPosition() const { return m_bannerPosition; }
    // The maximum ad content rating of requests.
    const std::string& contentRating() const { return m_contentRating; }
    const AdBannerBacking& backing() const { return m_backing; }
    // The loading screen while it exists, the black cover while it exists.
    const AdLoadingScreen* loadingMc() const { return m_overlays.loading(); }
    const std::shared_ptr<rt::Shape>& transitionRec() const { return m_overlays.transitionRec(); }
    // The pause before the next reload after a failed interstitial load.
    int reloadPauseMs() const { return m_reloadPauseMs; }

    std::string typeName() const override { return "AdMobAsV3"; }

private:
    struct ClassWide {
        int interstialShowedUp = 0;
    };
    static ClassWide& classWide();

    // --- set-up and requests ---
    void onConsentAcquire(rt::Event& event);
    void setUp();
    rt::AdRequest buildRequest();

    // --- banners ---
    void showBanner(AdBannerBacking::Edge edge);
    void onBannerLoaded(rt::Event& event);
    void onBannerError(rt::AdEvent& event);
    void onBannerOpened(rt::Event& event);
    void onBannerClosed(rt::Event& event);
    void onBannerLeave(rt::Event& event);
    bool applyVisibility(bool visible);
    void timerHandlerEndDestroyBanner(rt::Event& event);

    // --- the app's activation states ---
    void onDeactivate(rt::Event& event);
    void onExiting(rt::Event& event);
    void onActivate(rt::Event& event);

    // --- interstitials ---
    bool tryLoadInterstitial();
    void startWaiting(double delayMs, int repeatCount);
    void stopWaiting();
    void onWaitingTick(rt::Event& event);
    void onWaitingEnd(rt::Event& event);
    bool readyToShow() const;
    void showNow();
    void showLoadingCallBack(rt::Event& event);
    void loadingTick();
    void loadingEndedWithoutAd();
    void onInterstitialLoaded(rt::Event& event);
    void onInterstitialError(rt::AdEvent& event);
    void onInterstitialOpened(rt::Event& event);
    void onInterstitialClosed(rt::Event& event);
    void onInterstitialLeave(rt::Event& event);
    void preloadNext();
    void endLoadingScreen();
    void scheduleReload();
    void reloadAfter(double delayMs);
    void reload();

    // --- rewarded video ---
    void loadReward();
    void onRewardLoaded(rt::Event& event);
    void onRewardError(rt::AdEvent& event);
    void onRewardOpened(rt::Event& event);
    void onRewardStarted(rt::Event& event);
    void onRewardRewarded(rt::AdEvent& event);
    void onRewardClosed(rt::Event& event);
    void onRewardLeave(rt::Event& event);

    // --- helpers ---
    static void log(const std::string& text);
    void send(const char* type);

    rt::Stage* m_stage;
    double m_stageWidth;
    double m_stageHeight;
    AdSettings m_settings;
    std::shared_ptr<rt::AdExtension> m_extension;
    bool m_supported = false;
    bool m_setUp = false;

    std::string m_interstitialId;
    std::string m_bannerId;
    std::string m_rewardId;
    bool m_preloadInterstitial;
    bool m_adIsVisible = true;
    bool m_showAds = true;
    bool m_deactivateMode = false;
    int m_timerLastActivate = 0;
    std::string m_bannerPosition;
    std::string m_contentRating = "T";
    AdBannerBacking m_backing;
    bool m_bannerCreated = false;
    bool m_rewardedCreated = false;
    bool m_rewardReceived = false;

    // The one timer slot: interstitial waiting, or the delayed banner removal.
    std::shared_ptr<rt::Timer> m_timer;
    AdOverlays m_overlays;
    bool m_loadingTicking = false;
    // An interstitial request is with the network and has not been answered yet.
    bool m_loadInFlight = false;
    int m_reloadPauseMs = RELOAD_PAUSE_FIRST_MS;
    // The pending reload's delay, or 0.
    unsigned m_reloadTimeout = 0;
    // A reload came due while the app was in the background; it follows the quiet time after the return.
    bool m_reloadWhenActive = false;
    int m_frameLoaded = 0;
    double m_percentage = 0;

    EventMap m_events;
};

} // namespace game
