/*
 * Runs banner, interstitial and rewarded ads through the platform's ad extension and turns its
 * events into events of this class. The constructor sets up at once when the consent gate is
 * initialised, and otherwise waits for CONSENT_ACQUIRE; set-up creates the ads, adds the listeners
 * and starts the first loads. An interstitial is loaded, possibly waited for on a timer, and then
 * shown, with a count shared by the whole run. m_showAds follows the app's activation and is
 * checked before an interstitial or rewarded ad is shown. One timer slot serves both the
 * interstitial wait and the delayed banner removal.
 */
#include "AdMobAsV3.h"

#include "ads/AdLoadingScreen.h"
#include "ads/AdUnitIds.h"

#include "runtime/core/Trace.h"
#include "runtime/core/Value.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/Stage.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/native/AdEvent.h"
#include "runtime/native/AdExtension.h"
#include "runtime/native/DeviceCapabilities.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Timeouts.h"
#include "runtime/time/Timer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {
const char* boolText(bool value) { return value ? "true" : "false"; }
} // namespace

// --- construction and set-up ---

AdMobAsV3::AdMobAsV3(rt::Stage& stage, AdSettings settings)
    : m_stage(&stage), m_stageWidth(stage.stageWidth()), m_stageHeight(stage.stageHeight()),
      m_settings(std::move(settings)), m_preloadInterstitial(m_settings.preloadInterstitial),
      m_backing(stage, m_stageWidth, m_stageHeight), m_overlays(stage, m_stageWidth, m_stageHeight) {
    // Set-up and every request dereference the consent gate without a check, so a missing one is
    // refused here.
    if (!m_settings.consent) throw std::invalid_argument("AdMobAsV3: no consent gate given");
    rt::Runtime& runtime = *rt::Runtime::current();
    AdUnitIds ids = AdUnitIds::choose(m_settings, runtime.singleton<rt::DeviceInfo>().manufacturer);
    m_interstitialId = ids.interstitial;
    m_bannerId = ids.banner;
    m_rewardId = ids.reward;
    if (rt::DeviceCapabilities* capabilities = rt::DeviceCapabilities::current()) capabilities->init(stage);

    m_extension = rt::AdExtension::current();
    m_supported = m_extension && m_extension->isSupported();
    // The object stays usable without an extension: while ads are on, interstitial and rewarded
    // calls answer with FAILED_LOAD, and banner calls do nothing because m_setUp stays false.
    if (!m_supported) {
        log("AdMob is not supported on this platform.");
        return;
    }
    if (m_settings.consent->isInit()) {
        setUp();
        return;
    }
    m_events.addListener(&m_settings.consent->consentEvents(), IAdConsent::CONSENT_ACQUIRE,
                         rt::Listener::of(this, &AdMobAsV3::onConsentAcquire));
}

AdMobAsV3::~AdMobAsV3() {
    // The listeners, the timer and the retry timeout all lead back to this object, so they are
    // ended before its members go away.
    m_events.removeAllListener();
    if (m_timer) m_timer->stop();
    if (m_reloadTimeout) rt::clearTimeout(m_reloadTimeout);
}

// The count of interstitials belongs to the run, not to one object, so a second AdMobAsV3 in the
// same run starts with the count already reached.
AdMobAsV3::ClassWide& AdMobAsV3::classWide() { return rt::Runtime::current()->singleton<ClassWide>(); }

int AdMobAsV3::interstialShowedUp() { return classWide().interstialShowedUp; }

void AdMobAsV3::onConsentAcquire(rt::Event&) { setUp(); }

// Removes its own consent listener before creating anything, so a repeated CONSENT_ACQUIRE cannot
// create the ads and add the listeners twice. When the constructor calls it directly, no such
// listener was added.
void AdMobAsV3::setUp() {
    IAdConsent& consent = *m_settings.consent;
    log(std::string("consent acquired with IBA value : ") + boolText(consent.isIBA()));
    m_events.removeListener(&consent.consentEvents(), IAdConsent::CONSENT_ACQUIRE,
                            rt::Listener::of(this, &AdMobAsV3::onConsentAcquire));
    log("Init AdMob...");
    m_setUp = true;
    m_extension->initialize(m_settings.iosAppId);

    if (m_extension->isInterstitialSupported()) {
        m_extension->createInterstitial(m_interstitialId);
        rt::EventDispatcher* ads = &m_extension->interstitialEvents();
        m_events.addListener(ads, rt::AdEvent::LOADED, rt::Listener::of(this, &AdMobAsV3::onInterstitialLoaded));
        m_events.addListener(ads, rt::AdEvent::FAILED_TO_LOAD, rt::Listener::of(this, &AdMobAsV3::onInterstitialError));
        m_events.addListener(ads, rt::AdEvent::OPENED, rt::Listener::of(this, &AdMobAsV3::onInterstitialOpened));
        m_events.addListener(ads, rt::AdEvent::CLOSED, rt::Listener::of(this, &AdMobAsV3::onInterstitialClosed));
        m_events.addListener(ads, rt::AdEvent::LEFT_APPLICATION,
                             rt::Listener::of(this, &AdMobAsV3::onInterstitialLeave));
        // Comes after the listeners are in place, so an answer to the preload finds them. The
        // arguments ask for a load only, with no wait and no show.
        if (m_preloadInterstitial) {
            log("preloading interstitial");
            loadInterstitialAd(false, 0, true);
        }
    }

    // An empty reward id turns rewarded video off: m_rewardedCreated stays false, and
    // showRewardAd() then ends in FAILED_LOAD.
    if (!m_rewardId.empty() && m_extension->isRewardedSupported()) {
        m_extension->createRewarded();
        m_rewardedCreated = true;
        rt::EventDispatcher* ads = &m_extension->rewardedEvents();
        m_events.addListener(ads, rt::AdEvent::LOADED, rt::Listener::of(this, &AdMobAsV3::onRewardLoaded));
        m_events.addListener(ads, rt::AdEvent::FAILED_TO_LOAD, rt::Listener::of(this, &AdMobAsV3::onRewardError));
        m_events.addListener(ads, rt::AdEvent::OPENED, rt::Listener::of(this, &AdMobAsV3::onRewardOpened));
        m_events.addListener(ads, rt::AdEvent::VIDEO_STARTED, rt::Listener::of(this, &AdMobAsV3::onRewardStarted));
        m_events.addListener(ads, rt::AdEvent::REWARDED, rt::Listener::of(this, &AdMobAsV3::onRewardRewarded));
        m_events.addListener(ads, rt::AdEvent::CLOSED, rt::Listener::of(this, &AdMobAsV3::onRewardClosed));
        m_events.addListener(ads, rt::AdEvent::LEFT_APPLICATION, rt::Listener::of(this, &AdMobAsV3::onRewardLeave));
        loadReward();
    }

    // Only the view is made here; showBanner() requests the ad itself.
    if (!m_bannerId.empty()) {
        m_extension->createBanner(m_bannerId, rt::AdExtension::BannerSize::SmartBanner);
        m_bannerCreated = true;
    }

    rt::NativeApplication* app = &rt::Runtime::current()->app();
    m_events.addListener(app, rt::Event::DEACTIVATE, rt::Listener::of(this, &AdMobAsV3::onDeactivate));
    m_events.addListener(app, rt::Event::EXITING, rt::Listener::of(this, &AdMobAsV3::onExiting));
    m_events.addListener(app, rt::Event::ACTIVATE, rt::Listener::of(this, &AdMobAsV3::onActivate));
}

// Every load carries the consent's content rating (a rating once adopted stays) and at most one of the two
// child-protection tags: the under-age tag of the European rules wins over the child-directed one. Ads are
// personalised only when the consent allows interest-based ads and neither tag applies; the consent is read at
// each load, so a change from the settings menu reaches the next request.
rt::AdRequest AdMobAsV3::buildRequest() {
    const IAdConsent& consent = *m_settings.consent;
    rt::AdRequest request;
    std::string rating = consent.getContentRating();
    // An empty rating from the consent does not clear the one in use; only a different, non-empty
    // rating replaces it.
    if (!rating.empty() && rating != m_contentRating) m_contentRating = rating;
    log("Content Rating : " + m_contentRating);
    request.maxAdContentRating = m_contentRating;
    if (consent.isCoppaEU()) {
        request.tagForUnderAgeOfConsent = true;
        log("COPPA EU served");
    } else if (consent.isCoppa()) {
        request.tagForChildDirectedTreatment = true;
        log("COPPA served");
    } else if (consent.isIBA()) {
        log("IBA served");
    } else {
        log("non-personalised ads served");
    }
    // A child-protection tag alone is enough: with isIBA() and isCoppa() both true, the request is
    // still non-personalised.
    request.nonPersonalizedAds =
        request.tagForUnderAgeOfConsent || request.tagForChildDirectedTreatment || !consent.isIBA();
    request.testDevices = m_settings.testDevices;
    return request;
}

// --- banners ---

void AdMobAsV3::showAdTop() { showBanner(AdBannerBacking::Edge::Top); }

void AdMobAsV3::showAdBottom() { showBanner(AdBannerBacking::Edge::Bottom); }

// Requests, aligns and shows the banner in one call. It returns without an event while ads are
// off, without a banner id or before set-up, so a caller cannot wait for a failure event in those
// cases.
void AdMobAsV3::showBanner(AdBannerBacking::Edge edge) {
    if (!m_showAds) return;
    if (m_bannerId.empty()) {
        log("[WARNING] no banner Id set in constructor!");
        return;
    }
    if (!m_setUp) return;
    // A banner asked for after destroyAd gets a new banner view.
    if (!m_bannerCreated) {
        m_extension->createBanner(m_bannerId, rt::AdExtension::BannerSize::SmartBanner);
        m_bannerCreated = true;
    }
    rt::EventDispatcher* banner = &m_extension->bannerEvents();
    m_extension->loadBanner(buildRequest());
    m_events.addListener(banner, rt::AdEvent::LOADED, rt::Listener::of(this, &AdMobAsV3::onBannerLoaded));
    m_events.addListener(banner, rt::AdEvent::FAILED_TO_LOAD, rt::Listener::of(this, &AdMobAsV3::onBannerError));
    bool top = edge == AdBannerBacking::Edge::Top;
    m_extension->setBannerAlignment(rt::AdExtension::HorizontalAlign::Center,
                                    top ? rt::AdExtension::VerticalAlign::Top : rt::AdExtension::VerticalAlign::Bottom);
    log(top ? "->display ad top..." : "->display ad bottom center...");
    // onBannerLoaded() reads this to choose the edge for the backing, since the load event does
    // not carry it.
    m_bannerPosition = top ? "top" : "bottom";
    m_events.addListener(banner, rt::AdEvent::OPENED, rt::Listener::of(this, &AdMobAsV3::onBannerOpened));
    m_events.addListener(banner, rt::AdEvent::CLOSED, rt::Listener::of(this, &AdMobAsV3::onBannerClosed));
    m_events.addListener(banner, rt::AdEvent::LEFT_APPLICATION, rt::Listener::of(this, &AdMobAsV3::onBannerLeave));
    m_extension->showBanner();
}

// Draws the backing to the height of the banner that has just loaded. Any position other than
// "top" counts as bottom, including the empty one that destroyAd() leaves.
void AdMobAsV3::onBannerLoaded(rt::Event&) {
    log("Banner Received");
    rt::AdExtension::PixelSize size = m_extension->bannerSize();
    log("Banner Dimensions: " + std::to_string(size.width) + " x " + std::to_string(size.height));
    auto edge = m_bannerPosition == "top" ? AdBannerBacking::Edge::Top : AdBannerBacking::Edge::Bottom;
    m_backing.redraw(edge, size.height, m_stage->fullScreenHeight());
}

// A failed banner is only logged: no FAILED_LOAD is sent for it and no retry is planned.
void AdMobAsV3::onBannerError(rt::AdEvent& event) {
    log("Error receiving banner ad, error code: " + std::to_string(event.errorCode));
}

void AdMobAsV3::onBannerOpened(rt::Event&) { log("Banner Opened"); }

void AdMobAsV3::onBannerClosed(rt::Event&) { log("Banner Closed."); }

void AdMobAsV3::onBannerLeave(rt::Event&) {
    log("Banner Leave Application.");
    send(LEAVE_APPLICATION);
    // Hiding is a best effort; an exception from the extension must not escape into the event
    // dispatch.
    try {
        m_extension->hideBanner();
    } catch (const std::exception&) {
    }
}

void AdMobAsV3::setVisibility(bool visible) {
    log("Toggle visibility.");
    applyVisibility(visible);
}

void AdMobAsV3::toggleAdVisibility() {
    m_adIsVisible = !m_adIsVisible;
    log("Toggle visibility.");
    // applyVisibility() leaves m_adIsVisible at the requested value even when it fails, so a
    // failed toggle is undone here: hidden asks for true, fails, and goes back to false.
    if (!applyVisibility(m_adIsVisible)) m_adIsVisible = !m_adIsVisible;
}

// Puts the backing shapes on or off the stage and shows or hides the banner view; false (with the shapes taken
// away) when the banner view could not follow.
bool AdMobAsV3::applyVisibility(bool visible) {
    if (visible)
        m_backing.addToStage();
    else
        m_backing.removeFromStage();
    m_adIsVisible = visible;
    try {
        // Thrown so that a missing extension takes the same failure path as a banner view that
        // cannot change.
        if (!m_extension) throw std::logic_error("no ad extension");
        if (visible)
            m_extension->showBanner();
        else
            m_extension->hideBanner();
        return true;
    } catch (const std::exception&) {
        log("cant change visibility - do you have an ad loaded?");
        m_backing.removeFromStage();
        return false;
    }
}

void AdMobAsV3::refreshAd() {
    log("Refreshing banner ad.");
    // Does nothing before the banner view exists or after destroyAd(); the result arrives through
    // the listeners that showBanner() added.
    if (m_bannerCreated) m_extension->loadBanner(buildRequest());
}

// May be called when there is no banner: the extension call is skipped, but DESTROY_BANNER is sent
// all the same. showInterstitialAd() calls it before an ad, so its listeners hear that event too.
void AdMobAsV3::destroyAd() {
    log("Destroying ad.**");
    try {
        if (m_extension && m_bannerCreated) m_extension->destroyBanner();
    } catch (const std::exception&) {
    }
    // Cleared even when destroyBanner() threw, so the next showBanner() makes a new view.
    m_bannerCreated = false;
    m_bannerPosition.clear();
    m_backing.removeFromStage();
    send(DESTROY_BANNER);
    log("->ad destroyed");
}

// The delay is in milliseconds: 999 or less removes the banner at once and sends no TIMER_ENDED,
// while 1000 removes it one second later.
void AdMobAsV3::timerHandlerEndDestroyBannerStart(int delay) {
    if (delay <= 999) {
        destroyAd();
        log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second");
        return;
    }
    log("start, timerHandlerEndDestroyBannerStart function");
    // The timer slot is shared, so an interstitial wait still running is dropped here without a
    // FAILED_LOAD.
    stopWaiting();
    m_timer = rt::make<rt::Timer>(delay, 1);
    // Bound to the completion only, so that listeners see one TIMER_ENDED per removal.
    m_timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE,
                              rt::Listener::of(this, &AdMobAsV3::timerHandlerEndDestroyBanner));
    m_timer->start();
}

void AdMobAsV3::timerHandlerEndDestroyBanner(rt::Event&) {
    log("end, timerHandlerEndDestroyBanner function");
    // Sent before the removal, so listeners hear TIMER_ENDED first and DESTROY_BANNER second.
    send(TIMER_ENDED);
    destroyAd();
}

// --- device ---

double AdMobAsV3::getScreenInche() const {
    rt::DeviceCapabilities* capabilities = rt::DeviceCapabilities::current();
    // Zero means that the size is not known, not that the screen is tiny.
    return capabilities ? capabilities->screenInches() : 0;
}

bool AdMobAsV3::isTablet() const {
    rt::DeviceCapabilities* capabilities = rt::DeviceCapabilities::current();
    return capabilities && capabilities->isTablet();
}

// --- the app's activation states ---

void AdMobAsV3::onDeactivate(rt::Event&) {
    log("onDeactivate AdMob");
    m_showAds = false;
    // Kept apart from m_showAds, which onExiting() also lowers: only a deactivated app extends a
    // running wait and holds the loading count.
    m_deactivateMode = true;
}

void AdMobAsV3::onExiting(rt::Event&) {
    log("onExiting AdMob");
    m_showAds = false;
}

// The quiet time starts anew; a wait that was running is given up, since the player has been away.
void AdMobAsV3::onActivate(rt::Event&) {
    log("onActivate AdMob");
    // Start of the quiet time that readyToShow(), reload() and showRewardAd() measure from.
    m_timerLastActivate = rt::getTimer();
    m_showAds = true;
    m_deactivateMode = false;
    if (m_timer && m_timer->running()) {
        // Stopped before the events go out, so a listener that starts a new wait in answer to them
        // keeps it.
        stopWaiting();
        send(FAILED_LOAD);
        send(TIMER_ENDED);
    }
    if (m_reloadWhenActive) {
        m_reloadWhenActive = false;
        // One millisecond more than the quiet time, because reload() wants strictly more than
        // ACTIVATE_TIME_DELAY to have passed.
        reloadAfter(ACTIVATE_TIME_DELAY + 1);
    }
}

// --- interstitials ---

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
    // While ads are off the call is dropped without an event. After the checks, autoDisplay loads
    // and counts at once, preload only loads, and otherwise the call loads if needed and starts a
    // wait whose tick shows the ad.
    if (!m_showAds) return;
    if (!m_supported || !m_extension->isInterstitialSupported()) {
        log("Interstitials Ad not supported");
        send(FAILED_LOAD);
        return;
    }
    if (classWide().interstialShowedUp >= interstialShowedUpMax) {
        log("reached Maximum Interstitial Limit");
        send(FAILED_LOAD);
        return;
    }
    if (autoDisplay) {
        if (tryLoadInterstitial())
            ++classWide().interstialShowedUp;
        else
            send(FAILED_LOAD);
    } else if (preload) {
        if (!tryLoadInterstitial()) send(FAILED_LOAD);
    } else if (!isInterstitialReady()) {
        if (!tryLoadInterstitial()) {
            // A wait left from an earlier call ends as well, so it cannot report a second failure
            // later.
            stopWaiting();
            m_timer.reset();
            send(FAILED_LOAD);
            return;
        }
        // Looks for the ad once a second. A maxDelaySecond of 5 allows five looks before
        // FAILED_LOAD, and 0 waits without end.
        startWaiting(1000, maxDelaySecond);
    } else {
        log("interstitial ready");
        // The ad is there already, so one tick after three seconds is enough to show it or to
        // report the failure.
        startWaiting(3000, 1);
    }
}

// One request at a time: a load asked while one is with the network is answered by that one.
bool AdMobAsV3::tryLoadInterstitial() {
    // Answers true so that the caller can start waiting for the request already running. The flag
    // falls again when that request loads or fails.
    if (m_loadInFlight) {
        log("an interstitial load is under way");
        return true;
    }
    try {
        m_extension->loadInterstitial(buildRequest());
        m_loadInFlight = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void AdMobAsV3::startWaiting(double delayMs, int repeatCount) {
    // Ends whatever the slot was doing, including a delayed banner removal, before the timer is
    // replaced; the old one would otherwise keep running with its handlers.
    stopWaiting();
    m_timer = rt::make<rt::Timer>(delayMs, repeatCount);
    m_timer->addEventListener(rt::TimerEvent::TIMER, rt::Listener::of(this, &AdMobAsV3::onWaitingTick));
    m_timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, rt::Listener::of(this, &AdMobAsV3::onWaitingEnd));
    m_timer->start();
}

// Empties the timer slot's handlers and stops it, whichever use it had.
void AdMobAsV3::stopWaiting() {
    if (!m_timer) return;
    m_timer->removeEventListener(rt::TimerEvent::TIMER, rt::Listener::of(this, &AdMobAsV3::onWaitingTick));
    m_timer->removeEventListener(rt::TimerEvent::TIMER_COMPLETE, rt::Listener::of(this, &AdMobAsV3::onWaitingEnd));
    m_timer->removeEventListener(rt::TimerEvent::TIMER_COMPLETE,
                                 rt::Listener::of(this, &AdMobAsV3::timerHandlerEndDestroyBanner));
    // The stopped timer stays in the slot, so onActivate() has to ask running() and not just
    // whether a timer exists.
    m_timer->stop();
}

void AdMobAsV3::onWaitingTick(rt::Event&) {
    if (m_extension->isInterstitialLoaded() && m_showAds) {
        // Comes first so that the completion of a last tick finds no handler and cannot report
        // FAILED_LOAD for an ad being shown.
        stopWaiting();
        // Checks the quiet time itself, so a loaded ad may still end in FAILED_LOAD here if the
        // app was activated a moment ago.
        showInterstitialAd(false);
        log("timer interstitial stopped");
    } else if (!m_showAds && m_deactivateMode) {
        // Each tick in the background adds a round, so the wait does not run out while the player
        // is away: five rounds with two such ticks become seven. onActivate() then gives the wait
        // up.
        log("timer is extended");
        // A wait without end needs no extra round.
        if (m_timer->repeatCount() > 0) m_timer->setRepeatCount(m_timer->repeatCount() + 1);
    } else {
        log("timer interstitial not ready");
    }
}

void AdMobAsV3::onWaitingEnd(rt::Event&) {
    stopWaiting();
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    log("Timer interstitial ended");
}

// Tells only that an ad is loaded while ads are on. It leaves out the quiet time that
// readyToShow() checks, so true is no promise that a show will succeed.
bool AdMobAsV3::isInterstitialReady() {
    if (!m_showAds) return false;
    if (m_supported && m_extension->isInterstitialLoaded()) {
        log("pending interstitial ready!");
        return true;
    }
    log("pending interstitial not ready!");
    return false;
}

// The comparison is strict: at exactly ACTIVATE_TIME_DELAY milliseconds the answer is still no.
// m_supported is tested first because the extension may be null without it.
bool AdMobAsV3::readyToShow() const {
    return m_supported && m_extension->isInterstitialLoaded() && m_showAds &&
           rt::getTimer() - m_timerLastActivate > ACTIVATE_TIME_DELAY;
}

void AdMobAsV3::showNow() {
    m_extension->showInterstitial();
    // Counted when the show is asked for, without waiting for the OPENED event.
    ++classWide().interstialShowedUp;
}

// False means only that ads are off, and then no event is sent. True means the call was handled,
// even when it ended in FAILED_LOAD, so callers must listen to the events to learn the outcome.
bool AdMobAsV3::showInterstitialAd(bool withLoadingScreen) {
    if (!m_showAds) {
        log("ads are off while the app is in the background: no interstitial");
        return false;
    }
    if (!m_supported || !m_extension->isInterstitialSupported()) {
        log("Interstitials not supported");
        send(FAILED_LOAD);
        return true;
    }
    log("pending interstitial showed!");
    // The banner goes before readiness is known, so it is gone even when no interstitial follows.
    destroyAd();
    if (withLoadingScreen) {
        // With a loading screen, readiness is not checked now but when the count ends in
        // loadingTick(), which gives a load still under way those seconds to finish.
        m_overlays.openLoading();
        m_frameLoaded = 0;
        m_percentage = 0;
        m_loadingTicking = true;
        addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &AdMobAsV3::showLoadingCallBack));
    } else if (readyToShow()) {
        showNow();
    } else {
        log("interstitial not ready or loadinterstitial was set autodisplay to true");
        send(FAILED_LOAD);
    }
    return true;
}

void AdMobAsV3::showLoadingCallBack(rt::Event&) {
    // Whoever ends the count only lowers the flag or removes the screen; the next frame arrives
    // here and takes the listener off.
    if (!m_loadingTicking || !m_overlays.loadingShown()) {
        m_loadingTicking = false;
        removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &AdMobAsV3::showLoadingCallBack));
        return;
    }
    try {
        loadingTick();
    } catch (const std::exception&) {
        log("showLoadingCallBack error");
        m_loadingTicking = false;
        // Ending the screen can throw in turn, and nothing may escape from a frame handler.
        try {
            loadingEndedWithoutAd();
        } catch (const std::exception&) {
            log("showLoadingCallBack error sublevel");
        }
    }
}

// One frame of the three-second count; the count holds while the app is in the background.
void AdMobAsV3::loadingTick() {
    // The length of the count in frames. At 30 frames a second and three seconds it is 90, so
    // frame 45 gives 0.5, and frame 90 gives 1 and ends the count.
    double length = m_stage->frameRate() * LOADING_SECONDS;
    if (!m_deactivateMode) ++m_frameLoaded;
    m_percentage = m_frameLoaded / length;
    m_overlays.loading()->setProgress(m_percentage);
    if (std::floor(m_percentage * 100) < 100) return;
    // Lowered before the show, so that onInterstitialClosed() sees a screen that no longer counts
    // and fades it out.
    m_loadingTicking = false;
    if (readyToShow())
        showNow();
    else
        loadingEndedWithoutAd();
}

void AdMobAsV3::loadingEndedWithoutAd() {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    // Asked again because a listener of the two events may already have removed the screen.
    if (m_overlays.loadingShown()) m_overlays.fadeOutLoadingThenClose();
}

void AdMobAsV3::onInterstitialLoaded(rt::Event&) {
    log("Interstitial Received");
    m_loadInFlight = false;
    // A success starts the retry pauses over and cancels a retry still pending, since there is an
    // ad to show now.
    m_reloadPauseMs = RELOAD_PAUSE_FIRST_MS;
    if (m_reloadTimeout) rt::clearTimeout(m_reloadTimeout);
    m_reloadTimeout = 0;
    m_reloadWhenActive = false;
}

// Only a loading screen that is still counting belongs to this load; one that waits behind a closed ad, or fades,
// is ended by the close.
void AdMobAsV3::onInterstitialError(rt::AdEvent& event) {
    log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(event.errorCode) + "'");
    m_loadInFlight = false;
    // Sent for background preloads and retries too, so listeners may hear it without having asked
    // for an ad.
    send(FAILED_LOAD);
    if (m_loadingTicking && m_overlays.loadingShown()) endLoadingScreen();
    if (m_preloadInterstitial) scheduleReload();
}

// A failed load is tried again after a pause that doubles up to its cap, one at a time, never inside the quiet time
// after an activation and never past the limit per app life.
void AdMobAsV3::scheduleReload() {
    if (m_reloadTimeout) return;
    if (classWide().interstialShowedUp >= interstialShowedUpMax) return;
    // The current pause is used and the next one doubled: a first pause p gives p, 2p, 4p and so
    // on up to the cap, until a load succeeds.
    const int pause = m_reloadPauseMs;
    m_reloadPauseMs = std::min(m_reloadPauseMs * 2, RELOAD_PAUSE_MAX_MS);
    reloadAfter(pause);
}

void AdMobAsV3::reloadAfter(double delayMs) {
    // Replaces a pending retry, so m_reloadTimeout always names the one that will run.
    if (m_reloadTimeout) rt::clearTimeout(m_reloadTimeout);
    m_reloadTimeout = rt::setTimeout(rt::whileAlive<AdMobAsV3>(*this, &AdMobAsV3::reload), delayMs);
}

void AdMobAsV3::reload() {
    // This timeout has fired; a handle left here would make scheduleReload() below believe that a
    // retry is still pending.
    m_reloadTimeout = 0;
    // The retry is no longer needed or no longer allowed, so it ends without an event and without
    // planning another.
    if (classWide().interstialShowedUp >= interstialShowedUpMax || m_loadInFlight ||
        m_extension->isInterstitialLoaded())
        return;
    if (!m_showAds) {
        // Remembered instead of polled: onActivate() plans the retry anew when the app comes back.
        m_reloadWhenActive = true;
        return;
    }
    const int sinceActivation = rt::getTimer() - m_timerLastActivate;
    if (sinceActivation <= ACTIVATE_TIME_DELAY) {
        // Waits out the rest of the quiet time plus one: with 400 ms gone, it waits
        // ACTIVATE_TIME_DELAY - 400 + 1, which lands just past the strict limit.
        reloadAfter(ACTIVATE_TIME_DELAY - sinceActivation + 1);
        return;
    }
    log("reloading interstitial after a failed load");
    // Only a throw from the extension leads to a new pause here; a load that fails later comes
    // back through onInterstitialError().
    if (!tryLoadInterstitial()) scheduleReload();
}

void AdMobAsV3::onInterstitialOpened(rt::Event&) {
    log("Interstitial Opened");
    send(SCREEN_PRESENTED);
    log("Adding black transition scene");
    // The ad is up: a loading screen still counting has done its part.
    m_loadingTicking = false;
    m_overlays.addCover();
}

void AdMobAsV3::onInterstitialClosed(rt::Event&) {
    log("Interstitial Closed.");
    m_overlays.adClosed();
    send(SCREEN_DISMISSED);
    if (m_preloadInterstitial) {
        // The close may come before the app's activation: the preload must not be lost to it.
        m_showAds = true;
        // Loads through loadInterstitialAd(), so the limit for the run applies here too, and
        // reaching it sends FAILED_LOAD.
        preloadNext();
    }
    // A loading screen that is counting belongs to a newer show, which ends it itself.
    if (m_overlays.loadingShown() && !m_loadingTicking) {
        log("start tweening");
        m_overlays.fadeOutLoadingThenClose();
    } else {
        m_overlays.fadeOutCover();
    }
}

void AdMobAsV3::onInterstitialLeave(rt::Event&) {
    log("Leave Application.");
    send(LEAVE_APPLICATION);
    // The close that follows asks for a preload as well; if this one is still under way,
    // tryLoadInterstitial() lets it answer both.
    if (m_preloadInterstitial) preloadNext();
}

void AdMobAsV3::preloadNext() {
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
}

// The loading screen goes at once, and its count with it.
void AdMobAsV3::endLoadingScreen() {
    m_loadingTicking = false;
    m_overlays.removeLoading();
}

// --- rewarded video ---

void AdMobAsV3::showRewardAd() {
    // Without an event while ads are off, as for interstitials. Rewarded videos have their own
    // quiet time and do not add to the interstitial count.
    if (!m_showAds) return;
    if (!m_supported || !m_extension->isRewardedSupported()) {
        log("Reward Ad not supported");
        send(FAILED_LOAD);
        return;
    }
    bool quietTimeOver = rt::getTimer() - m_timerLastActivate > ACTIVATE_TIME_DELAY_REWARD;
    if (m_rewardedCreated && m_extension->isRewardedLoaded() && m_showAds && quietTimeOver) {
        log("Show Reward Ad");
        m_extension->showRewarded();
        return;
    }
    // Only reports the failure; no new load is started from here.
    send(FAILED_LOAD);
    log("The rewarded video is not yet preloaded!");
}

// Called at set-up and after a rewarded video closes or the player leaves through it. An exception
// from the extension becomes FAILED_LOAD.
void AdMobAsV3::loadReward() {
    try {
        m_extension->loadRewarded(m_rewardId, buildRequest());
    } catch (const std::exception&) {
        send(FAILED_LOAD);
    }
}

void AdMobAsV3::onRewardLoaded(rt::Event&) { log("Reward Received"); }

// Unlike an interstitial, a failed rewarded load is not retried on a timer.
void AdMobAsV3::onRewardError(rt::AdEvent& event) {
    log("ERROR receiving Reward Ad, error code: '" + std::to_string(event.errorCode) + "'");
    send(FAILED_LOAD);
}

void AdMobAsV3::onRewardOpened(rt::Event&) {
    log("Reward Opened");
    send(REWARDED_OPENED);
    // Cleared on opening and again at the start, so a reward from an earlier video does not count
    // for this one.
    m_rewardReceived = false;
}

void AdMobAsV3::onRewardStarted(rt::Event&) {
    log("Reward video started.");
    send(REWARDED_STARTED);
    m_rewardReceived = false;
}

void AdMobAsV3::onRewardRewarded(rt::AdEvent& event) {
    log("Reward amount " + rt::Value(event.rewardAmount).toText() + " won for type " + event.rewardType);
    send(REWARDED_REWARDED);
    // Set after the event is sent and kept past the close, until the next video opens or starts.
    m_rewardReceived = true;
}

void AdMobAsV3::onRewardClosed(rt::Event&) {
    log("Rewarded video closed.");
    send(REWARDED_CLOSED);
    // Turns ads back on without waiting for the app's activation event.
    m_showAds = true;
    log("Preloading next reward");
    loadReward();
}

void AdMobAsV3::onRewardLeave(rt::Event&) {
    log("Leave Application.");
    send(LEAVE_APPLICATION);
    log("preloading next reward");
    loadReward();
}

// --- helpers ---

void AdMobAsV3::log(const std::string& text) { rt::trace("[AdMob] " + text); }

void AdMobAsV3::send(const char* type) { dispatchEvent(rt::Event(type)); }

} // namespace game
