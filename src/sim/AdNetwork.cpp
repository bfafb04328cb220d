/*
 * Simulates an ad network for interstitials, rewarded videos and banners with timers and test
 * views on the stage. Each kind has a Slot that must be created before it can load, and a
 * full-screen ad must be loaded before it can show; breaking that order throws std::logic_error.
 * Loads are answered after a delay by answerLoad, which reports through the kind's event
 * dispatcher. Showing a full-screen ad uses up the loaded one, opens a card in a later delivery
 * and sets the app inactive until the card has closed. Delayed steps go through later(), which
 * ties them weakly to the network.
 */
#include "sim/AdNetwork.h"

#include "sim/TestAdScreen.h"
#include "sim/TestBannerView.h"

#include "localization/LocQUILLORA.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/native/AdEvent.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Timeouts.h"

#include <cmath>
#include <stdexcept>

namespace sim {

namespace {
rt::Runtime& runtime() {
    rt::Runtime* current = rt::Runtime::current();
    if (!current) throw std::logic_error("the ad network needs a runtime");
    return *current;
}

// Does nothing for a null view or one without a parent, so callers need not track whether a view
// is on the stage.
void removeFromStage(const std::shared_ptr<rt::DisplayObject>& view) {
    if (view && view->parent()) view->parent()->removeChild(view.get());
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

// Indexed by the numeric value of Kind, so the names must stay in the order of that enum.
const char* kindName(int kind) {
    static constexpr const char* names[] = {"interstitial", "rewarded", "banner"};
    return names[kind];
}
} // namespace

AdNetwork::AdNetwork(AdNetworkOptions options) : m_options(options) {}

// Only the views need removing: steps still queued by later() hold the network weakly and do
// nothing once it has gone.
AdNetwork::~AdNetwork() {
    removeFromStage(m_interstitialScreen);
    removeFromStage(m_rewardedScreen);
    removeFromStage(m_bannerView);
}

std::shared_ptr<AdNetwork> AdNetwork::install(AdNetworkOptions options) {
    // The network has to be owned by a shared_ptr, because later() and the view handlers reach it
    // through weak_from_this().
    auto network = rt::make<AdNetwork>(options);
    rt::AdExtension::setCurrent(network);
    return network;
}

void AdNetwork::initialize(const std::string&) {
    if (!m_options.supported) throw std::logic_error("the ad extension is not supported on this device");
    m_initialized = true;
}

// --- loading ---

AdNetwork::Slot& AdNetwork::slot(Kind kind) {
    return kind == Kind::Interstitial ? m_interstitial : kind == Kind::Rewarded ? m_rewarded : m_banner;
}

rt::EventDispatcher& AdNetwork::events(Kind kind) {
    return kind == Kind::Interstitial ? interstitialEvents()
           : kind == Kind::Rewarded   ? rewardedEvents()
                                      : bannerEvents();
}

// Guards the calls that work on an existing ad; `what` only names the ad in the error text.
void AdNetwork::requireCreated(const Slot& slot, const char* what) const {
    if (!m_options.supported) throw std::logic_error("the ad extension is not supported on this device");
    if (!slot.created) throw std::logic_error(std::string("no ") + what + " was created");
}

// A load while one is under way is answered by that one; a load while an ad is held keeps it and reports it again.
// Each request is traced with every field, so that a run shows what a real network would have been told.
void AdNetwork::startLoad(Kind kind, const rt::AdRequest& request) {
    Slot& target = slot(kind);
    m_requests.push_back(request);
    std::string devices;
    for (const auto& device : request.testDevices)
        devices += (devices.empty() ? "" : ",") + device;
    rt::trace(std::string("[AdNetwork] ") + kindName(static_cast<int>(kind)) + " load: maxAdContentRating=" +
              request.maxAdContentRating + " nonPersonalizedAds=" + yesNo(request.nonPersonalizedAds) +
              " tagForUnderAgeOfConsent=" + yesNo(request.tagForUnderAgeOfConsent) + " tagForChildDirectedTreatment=" +
              yesNo(request.tagForChildDirectedTreatment) + " testDevices=" + devices);
    // Checked after the request was recorded and traced, so a load that joins one under way still
    // shows up in both.
    if (target.loading) return;
    target.loading = true;
    // The outcome is settled when the load is asked for, not when it is answered. An ad already
    // held fills without calling nextLoadFills, so it does not use up a turn of the Alternate
    // pattern.
    bool fills = target.loaded || nextLoadFills(target);
    target.pendingLoad = later(m_options.loadDelayMs, [kind, fills](AdNetwork& self) { self.answerLoad(kind, fills); });
}

bool AdNetwork::nextLoadFills(Slot& target) const {
    // Counted per slot and in every fill mode. With Alternate, index 0 fills, 1 fails and 2 fills;
    // creating the ad anew starts again at 0.
    int index = target.loads++;
    switch (m_options.fill) {
    case AdNetworkOptions::Fill::Always:
        return true;
    case AdNetworkOptions::Fill::Never:
        return false;
    case AdNetworkOptions::Fill::Alternate:
        return index % 2 == 0;
    }
    return true;
}

void AdNetwork::answerLoad(Kind kind, bool fills) {
    Slot& target = slot(kind);
    // The slot is brought up to date before any event goes out, so a listener may start the next
    // load or show the ad from inside its handler.
    target.loading = false;
    target.pendingLoad = 0;
    target.loaded = fills;
    if (!fills) {
        rt::AdEvent notice(rt::AdEvent::FAILED_TO_LOAD, ERROR_NO_FILL);
        events(kind).dispatchEvent(notice);
        return;
    }
    if (kind == Kind::Banner) {
        const rt::Stage& stage = runtime().stage();
        m_bannerSize = TestBannerView::smartBannerSize(stage.fullScreenWidth(), stage.fullScreenHeight(),
                                                       runtime().singleton<rt::DeviceInfo>().dpi);
        // A positive option replaces the height only; the width stays that of the smart banner.
        if (m_options.bannerHeightPx > 0) m_bannerSize.height = m_options.bannerHeightPx;
        // Placed before LOADED is sent, so a listener already finds the banner's size set and, if
        // it is to be shown, its view on the stage.
        placeBanner();
    }
    notify(kind, rt::AdEvent::LOADED);
}

// Runs fn on the network after the delay and returns an id for clearTimeout. The weak reference
// means a waiting step neither keeps the network alive nor runs after it has gone. A delay of 0
// moves the step out of the current update.
unsigned AdNetwork::later(double delayMs, std::function<void(AdNetwork&)> fn) {
    std::weak_ptr<rt::Object> weak = weak_from_this();
    return rt::setTimeout(
        [weak, fn = std::move(fn)] {
            if (auto self = std::static_pointer_cast<AdNetwork>(weak.lock())) fn(*self);
        },
        delayMs);
}

void AdNetwork::notify(Kind kind, const char* type) {
    rt::AdEvent notice(type);
    events(kind).dispatchEvent(notice);
}

// --- interstitial ---

void AdNetwork::createInterstitial(const std::string& unitId) {
    if (!m_options.supported) throw std::logic_error("the ad extension is not supported on this device");
    // A fresh slot forgets an ad held so far and restarts the load count.
    m_interstitial = Slot{};
    m_interstitial.created = true;
    m_interstitial.unitId = unitId;
}

void AdNetwork::loadInterstitial(const rt::AdRequest& request) {
    requireCreated(m_interstitial, "interstitial");
    startLoad(Kind::Interstitial, request);
}

void AdNetwork::showInterstitial() {
    requireCreated(m_interstitial, "interstitial");
    if (!m_interstitial.loaded) throw std::logic_error("no interstitial is loaded");
    // Spent at once rather than on opening, so a second show before the card appears throws
    // instead of opening two cards.
    m_interstitial.loaded = false;
    later(0, [](AdNetwork& self) { self.openInterstitial(); });
}

// The ad's notice comes first, then its view goes over whatever the app put up for it, and the app goes to the
// background as it would behind a native ad.
void AdNetwork::openInterstitial() {
    notify(Kind::Interstitial, rt::AdEvent::OPENED);
    rt::Stage& stage = runtime().stage();
    // The card counts in whole seconds: 5000 ms gives 5.
    m_closeSecondsLeft = static_cast<int>(std::ceil(m_options.autoCloseMs / 1000));
    m_interstitialScreen =
        rt::make<TestAdScreen>(stage.stageWidth(), stage.stageHeight(), closingText(m_closeSecondsLeft));
    // The network owns the screen and the screen owns this handler, so a strong reference here
    // would form a cycle that keeps both alive.
    std::weak_ptr<rt::Object> weak = weak_from_this();
    m_interstitialScreen->setOnClose([weak] {
        if (auto self = std::static_pointer_cast<AdNetwork>(weak.lock())) self->closeInterstitial();
    });
    stage.addChild(m_interstitialScreen);
    // Closing and the text countdown are separate timers; both ids are kept so that closing by
    // hand can withdraw them.
    m_autoClose = later(m_options.autoCloseMs, [](AdNetwork& self) { self.closeInterstitial(); });
    m_closeCountdown = later(1000, [](AdNetwork& self) { self.countDownToClose(); });
    runtime().app().setActive(false);
}

std::string AdNetwork::closingText(int seconds) {
    return countdownText(game::LocQUILLORA::IDS_TR_AD_CLOSES_IN, seconds);
}

std::string AdNetwork::countdownText(const char* key, int seconds) {
    return game::LocalizationQuil::withCount(game::LocQUILLORA::INS().shownText(key), seconds);
}

// The card shows the seconds left before the ad closes by itself.
void AdNetwork::countDownToClose() {
    // The chain stops at 1 and never shows 0. Starting from 5 the card is rewritten to 4, 3, 2 and
    // 1, and the closing itself comes from m_autoClose.
    if (!m_interstitialScreen || m_closeSecondsLeft <= 1) return;
    m_interstitialScreen->setBody(closingText(--m_closeSecondsLeft));
    m_closeCountdown = later(1000, [](AdNetwork& self) { self.countDownToClose(); });
}

void AdNetwork::closeInterstitial() {
    // The close handler and the auto-close timer both lead here; whichever comes second finds no
    // screen, so CLOSED is sent once per opening.
    if (!m_interstitialScreen) return;
    rt::clearTimeout(m_autoClose);
    rt::clearTimeout(m_closeCountdown);
    m_autoClose = 0;
    m_closeCountdown = 0;
    removeFromStage(m_interstitialScreen);
    m_interstitialScreen.reset();
    // The app becomes active and CLOSED goes out in a later delivery, when the screen is already
    // gone.
    later(0, [](AdNetwork& self) { self.finishInterstitial(); });
}

void AdNetwork::finishInterstitial() {
    // Set active first, so listeners of CLOSED run with the app in the foreground again.
    runtime().app().setActive(true);
    notify(Kind::Interstitial, rt::AdEvent::CLOSED);
}

// Null while no interstitial is open.
TestAdScreen* AdNetwork::interstitialScreen() const { return m_interstitialScreen.get(); }

// --- rewarded video ---

void AdNetwork::createRewarded() {
    if (!m_options.supported) throw std::logic_error("the ad extension is not supported on this device");
    m_rewarded = Slot{};
    m_rewarded.created = true;
}

void AdNetwork::loadRewarded(const std::string& unitId, const rt::AdRequest& request) {
    requireCreated(m_rewarded, "rewarded video");
    // Unlike the other kinds, a rewarded video gets its unit id with each load, not on creation.
    m_rewarded.unitId = unitId;
    startLoad(Kind::Rewarded, request);
}

void AdNetwork::showRewarded() {
    requireCreated(m_rewarded, "rewarded video");
    if (!m_rewarded.loaded) throw std::logic_error("no rewarded video is loaded");
    // Spent at once, as for an interstitial, so each loaded video can be shown one time.
    m_rewarded.loaded = false;
    later(0, [](AdNetwork& self) { self.openRewarded(); });
}

void AdNetwork::openRewarded() {
    notify(Kind::Rewarded, rt::AdEvent::OPENED);
    rt::Stage& stage = runtime().stage();
    // Both the counter and the reward flag start over with every video, since countDown decides
    // its step from them.
    m_secondsLeft = m_options.rewardSeconds;
    m_rewardGranted = false;
    m_rewardedScreen = rt::make<TestAdScreen>(stage.stageWidth(), stage.stageHeight(),
                                              countdownText(game::LocQUILLORA::IDS_TR_PRIZE_IN, m_secondsLeft));
    std::weak_ptr<rt::Object> weak = weak_from_this();
    m_rewardedScreen->setOnClose([weak] {
        if (auto self = std::static_pointer_cast<AdNetwork>(weak.lock())) self->closeRewarded();
    });
    stage.addChild(m_rewardedScreen);
    runtime().app().setActive(false);
    // Sent after OPENED, once the card is on the stage and the app is inactive.
    notify(Kind::Rewarded, rt::AdEvent::VIDEO_STARTED);
    m_countdown = later(1000, [](AdNetwork& self) { self.countDown(); });
}

// One second of the video; at the end the reward, and a second later the video closes by itself.
void AdNetwork::countDown() {
    // With the screen gone the tick queues no successor, which ends the chain.
    if (!m_rewardedScreen) return;
    if (m_rewardGranted) {
        closeRewarded();
        return;
    }
    // With 3 seconds, the first two ticks show 2 and 1, the third grants the reward and the fourth
    // closes the video. A setting of 0 or less grants it on the first tick.
    if (--m_secondsLeft > 0) {
        m_rewardedScreen->setBody(countdownText(game::LocQUILLORA::IDS_TR_PRIZE_IN, m_secondsLeft));
    } else {
        // Set before the event goes out, so the next tick takes the closing branch and the reward
        // is not granted twice.
        m_rewardGranted = true;
        m_rewardedScreen->setBody(game::LocQUILLORA::INS().shownText(game::LocQUILLORA::IDS_TR_PRIZE_WON));
        rt::AdEvent reward(rt::AdEvent::REWARDED, REWARD_AMOUNT, REWARD_TYPE);
        rewardedEvents().dispatchEvent(reward);
    }
    // Queued after the reward too, because that extra tick is what closes the video.
    m_countdown = later(1000, [](AdNetwork& self) { self.countDown(); });
}

void AdNetwork::closeRewarded() {
    if (!m_rewardedScreen) return;
    // Closing early withdraws the countdown, so a player who leaves before the end gets CLOSED
    // without REWARDED.
    rt::clearTimeout(m_countdown);
    m_countdown = 0;
    removeFromStage(m_rewardedScreen);
    m_rewardedScreen.reset();
    later(0, [](AdNetwork& self) { self.finishRewarded(); });
}

void AdNetwork::finishRewarded() {
    runtime().app().setActive(true);
    notify(Kind::Rewarded, rt::AdEvent::CLOSED);
}

TestAdScreen* AdNetwork::rewardedScreen() const { return m_rewardedScreen.get(); }

// --- banner view ---

void AdNetwork::createBanner(const std::string& unitId, BannerSize) {
    if (!m_options.supported) throw std::logic_error("the ad extension is not supported on this device");
    // There is one banner at a time: creating another first takes down the old view and withdraws
    // its pending load. The requested size is ignored, as answerLoad works the size out from the
    // stage.
    if (m_banner.created) destroyBanner();
    m_banner.created = true;
    m_banner.unitId = unitId;
    m_bannerView = rt::make<TestBannerView>();
    std::weak_ptr<rt::Object> weak = weak_from_this();
    m_bannerView->setOnClick([weak] {
        if (auto self = std::static_pointer_cast<AdNetwork>(weak.lock())) self->onBannerTapped();
    });
}

void AdNetwork::loadBanner(const rt::AdRequest& request) {
    requireCreated(m_banner, "banner view");
    startLoad(Kind::Banner, request);
}

void AdNetwork::setBannerAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    requireCreated(m_banner, "banner view");
    m_bannerHorizontal = horizontal;
    m_bannerVertical = vertical;
    // Moves a visible banner at once; before it is loaded or shown, the alignment is just
    // remembered for later.
    placeBanner();
}

void AdNetwork::showBanner() {
    requireCreated(m_banner, "banner view");
    // Showing may come before or after the load finishes: if the ad is not there yet, answerLoad
    // places it on arrival.
    m_bannerShown = true;
    placeBanner();
}

void AdNetwork::hideBanner() {
    requireCreated(m_banner, "banner view");
    // The view and the loaded ad are kept, so showBanner can bring the banner back without a new
    // load.
    m_bannerShown = false;
    removeFromStage(m_bannerView);
}

void AdNetwork::destroyBanner() {
    requireCreated(m_banner, "banner view");
    // Must come before the slot is reset, which forgets the id; a load answered afterwards would
    // mark the new slot as loaded. An id of 0 matches no timeout, as ids start at 1.
    rt::clearTimeout(m_banner.pendingLoad);
    removeFromStage(m_bannerView);
    m_bannerView.reset();
    m_banner = Slot{};
    m_bannerSize = {};
    m_bannerShown = false;
}

// Gives a default size until an ad was received, even if the banner is already meant to be shown.
AdNetwork::PixelSize AdNetwork::bannerSize() const { return m_banner.loaded ? m_bannerSize : PixelSize{}; }

TestBannerView* AdNetwork::bannerView() const {
    // A banner that exists but is hidden or not yet loaded has no parent and so counts as absent.
    return m_bannerView && m_bannerView->parent() ? m_bannerView.get() : nullptr;
}

// A banner is drawn only once it was received and while it is shown.
void AdNetwork::placeBanner() {
    if (!m_bannerView || !m_banner.loaded || !m_bannerShown) return;
    rt::Stage& stage = runtime().stage();
    // Laid out on every call, so a new size or alignment also reaches a banner that is already on
    // the stage.
    m_bannerView->layout(stage, m_bannerSize, m_bannerHorizontal, m_bannerVertical);
    stage.addChild(m_bannerView);
}

// A tap opens the advertiser's page: the banner reports it opened and that the player left the app.
void AdNetwork::onBannerTapped() {
    // Both notices go out in one later delivery, OPENED first, after the tap has been handled.
    later(0, [](AdNetwork& self) {
        self.notify(Kind::Banner, rt::AdEvent::OPENED);
        self.notify(Kind::Banner, rt::AdEvent::LEFT_APPLICATION);
    });
}

} // namespace sim
