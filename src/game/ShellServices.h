#pragma once

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Stage;
} // namespace rt

namespace game {

class GameMain;

// What the root (GameMain) and the steps need of the shell services that are built on their own: the boot-up
// consent gate, the ad manager, the publisher service client, the rating prompt and the leave and resume screen.
//
// This is a temporary seam. Until those services exist, this class itself is their stand-in, and its behaviour is
// plain: consent is settled at once (at the next delivery after the gate is asked for), ads are not supported (an
// interstitial asked for anyway fails at once with FAILED_LOAD), there is no service client, no rating prompt and
// no leave screen (neither of its flags is ever set). As each service lands, its calls move out of this class
// into the real object that GameMain then holds, and the seam shrinks until it is gone.
//
// One per run: GameMain reads Runtime::current()->singleton<ShellServices>(); a test puts a subclass in place
// with Runtime::setSingleton<ShellServices>() before it makes the root.
//
// The ad manager's events and the service client's events are sent on this object.
class ShellServices : public rt::EventDispatcher {
public:
    // The ad manager's events: the interstitial was closed, or could not be shown.
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    // The service client's events: the player left for a promoted game, closed the more-games screen, or left
    // through the promotion banner.
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";

    // The services of the current run.
    static ShellServices& current();

    // --- boot-up consent gate ---
    // Starts the gate over the root; gives the gate's display object for the root to add, or null. The stand-in
    // settles consent at the next delivery, doing what the gate does when it completes: the root's preloader clip
    // goes to its progress frame (1) and is shown.
    virtual std::shared_ptr<rt::DisplayObject> initConsentGate(GameMain& root);
    // Whether consent is settled (the gate has completed).
    virtual bool isInit() const;
    // Adds the consent settings button into a privacy text clip (nothing without the gate).
    virtual void addConfigBtn(rt::DisplayObjectContainer& clip);
    // From now on the consent calls go to the boot-up gate (BootUp): initConsentGate makes it for the root to add,
    // and isInit follows it. The game's runner turns this on; without it the stand-in above answers.
    void useBootUpGate() { m_bootUpGate = true; }

    // --- ad manager ---
    // Whether the ad manager was made.
    virtual bool hasAdManager() const { return m_adManagerMade; }
    // Makes the ad manager on the stage with the build's ad unit identifiers and test mode off.
    virtual void createAdManager(rt::Stage& stage) { m_adManagerMade = true; }
    // Whether the device supports ads.
    virtual bool isSupported() const { return false; }
    // Shows the loading screen and then an interstitial when one is ready and allowed; either way one of
    // SCREEN_DISMISSED or FAILED_LOAD follows. The stand-in sends FAILED_LOAD at once.
    virtual void showInterstitialAd();
    // Shows or hides the ad banner.
    virtual void setVisibility(bool visible) {}
    // Takes the ad banner away.
    virtual void destroyAd() {}

    // --- publisher service client ---
    // Stores the build's game key; sends nothing yet.
    virtual void initServiceClient() {}
    // Starts the client on the first call (consent is settled by then); later calls return at once.
    virtual void initByEvent() {}
    // Opens the more-games screen over the container.
    virtual void showMoreGamesApp(rt::DisplayObjectContainer& container) {}

    // --- rating prompt (only where ads are supported) ---
    // Whether the rating prompt was made.
    virtual bool hasRatingPrompt() const { return false; }
    // Makes the rating prompt: with its defaults (none), or with an application identifier.
    virtual void createRatingPrompt(std::optional<std::string> applicationId) {}
    // Lets the store page open inside the app.
    virtual void enableInlineStoreView() {}
    virtual bool areRatingConditionsMet() const { return false; }
    virtual bool didRateCurrentVersion() const { return false; }
    virtual void showRatingDialog() {}
    virtual void incrementEventCounter() {}

    // --- leave and resume screen ---
    // Whether the leave screen was made.
    virtual bool hasLeaveScreen() const { return false; }
    // Makes the leave screen on the stage with the root as its host.
    virtual void createLeaveScreen(rt::Stage& stage, GameMain& host) {}
    // Whether it shows its resume panel.
    virtual bool resumeOn() const { return false; }
    // Whether the app is in the background.
    virtual bool backgroundMode() const { return false; }

    std::string typeName() const override { return "ShellServices"; }

protected:
    // What the stand-in gate does when it completes; subclasses that play the gate may call it.
    void settleConsent(GameMain& root);

private:
    bool m_consentSettled = false;
    bool m_bootUpGate = false;
    bool m_adManagerMade = false;
};

} // namespace game
