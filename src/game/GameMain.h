#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/display/MovieClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Event;
class Timer;
} // namespace rt

namespace game {

class AdMobAsV3;
class BusEvent;
class LeaveUi;
class RateBoxExample;

// The controller of the root clip: start-up (the consent gate BootUp, the ad manager, the publisher service client,
// the rating prompt, the leave and resume screen, the stage settings, the preloader with its five-second timer and
// one-second start gate) and the step sequencer, which plays the twenty steps of a
// play-through one at a time on the main clip as the running step asks for the next over the bus.
//
// The root's timeline: frame 1 is the preloader (the clip "bar_content"); the frame labelled "startFrame" holds
// the main clip "main" (one frame per step: step n on frame n + 1), the music slider "slider" and "btnMusic".
class GameMain : public rt::MovieClip {
public:
    // One entry of the step list: the step type's name and how to make one (none until its class is built; the
    // sequencer then treats the index as undefined).
    struct StepType {
        std::string name;
        std::function<std::shared_ptr<IGameStep>()> make;
    };

    // How many seconds the preloader lasts at least.
    static constexpr int PRELOADER_SECONDS = 5;

    // The root that holds a display object (the topmost ancestor below the stage), or null when it is no GameMain.
    static GameMain* of(const rt::DisplayObject& object);

    // Registers the first-frame script and runs the stage set-up once the root is on the stage.
    void onConstruct() override;

    // Switches the game's sound back on (true) or off (false); does nothing while the root is on its first frame.
    void activateSound(bool on);
    // Opens the service's more-games screen and hides the ad banner; stops the event's propagation when given.
    void btnLinkHandler(rt::Event* event);
    // The same as a pointer listener (the end step's more-games button).
    void onBtnLink(rt::Event& event) { btnLinkHandler(&event); }

    // How many times the main clip's first frame (the title step) has been shown.
    int countPlay() const { return m_countPlay; }
    // Set while the preloader's minimum time runs and while an interstitial is being brought up; the leave
    // screen shows no resume panel on deactivation while it is set.
    bool preloaderActive() const { return m_preloaderActive; }
    void setPreloaderActive(bool active) { m_preloaderActive = active; }
    // Set while the player has left the app through the service's more-games screen or banner.
    bool QuilLoraOutClick() const { return m_quilLoraOutClick; }
    // The preloader clip (null before the first frame script ran).
    rt::MovieClip* bar_content() const;
    // The ad manager, the rating prompt (only where ads are supported) and the leave screen; each is made on the
    // root's first frame, so null before it.
    AdMobAsV3* adMob() const { return m_adMob.get(); }
    RateBoxExample* rateBox() const { return m_rateBox.get(); }
    LeaveUi* leaveui() const { return m_leaveui.get(); }
    // Whether ads are supported (false before the ad manager exists).
    bool adsSupported() const;

    // The running step, or null when none runs (before the game frame, or after an undefined index).
    IGameStep* runningStep() const { return m_gameStep.get(); }
    // The step list, in play order.
    const std::vector<StepType>& stepList() const { return m_clzList; }

private:
    // --- start-up ---
    void stageSetUp();
    void onAddedToStage(rt::Event& event);
    void fillStepList();
    void firstFrame();
    void setUpServices();
    void createAdManager();
    void createRatingPrompt();
    void createLeaveScreen();
    bool consentSettled() const;
    void resetPreloader();
    void onPreloaderTimer(rt::Event& event);
    void onPreloaderTick(rt::Event& event);
    void preloaderProgress();
    void gameLoadGate();
    void gameStart();
    void startMusic();
    void setUpSlider();
    void onSliderChange(rt::Event& event);
    void onChildAdded(rt::Event& event);
    void mainFirstFrame();

    // --- the sequencer's bus handlers ---
    void onNextGame(BusEvent& event);
    void nextGame(const BusEvent* event);
    int advancedIndex(const BusEvent& event) const;
    void onMoreGame(BusEvent& event);
    void onSkip(BusEvent& event);
    void onMidLoading(BusEvent& event);
    void onRelayAdDone(rt::Event& event);
    // Ends the turn's interstitial: the listeners go, the preloader flag is cleared and the sound comes back.
    void relayAdDone();

    // --- the service client's events ---
    void onServiceOut(rt::Event& event);
    void onActivateAfterOut(rt::Event& event);
    void onMoreAppsDismissed(rt::Event& event);

    // Keeps a disposed step alive until the current delivery ends: the step that sent NEXT_GAME is still inside
    // its own handler when the sequencer lets go of it.
    static void retire(std::shared_ptr<IGameStep> step);

    // Sequencer state.
    std::vector<StepType> m_clzList;
    int m_currentStep = 0;
    std::shared_ptr<IGameStep> m_gameStep;
    std::shared_ptr<rt::MovieClip> m_main;
    int _admobCounter = 0;

    // The shell's services.
    std::shared_ptr<AdMobAsV3> m_adMob;
    std::shared_ptr<RateBoxExample> m_rateBox;
    std::shared_ptr<LeaveUi> m_leaveui;

    // Root members that other parts read.
    int m_countPlay = 0;
    bool m_preloaderActive = false;
    bool m_quilLoraOutClick = false;
    bool m_stageSetUpDone = false;
    bool m_firstFramePending = false;

    // Preloader state.
    double m_totalFrameToLoad = 0;
    int m_frameLoaded = 0;
    double m_percentage = 0;
    int m_delaycount = PRELOADER_SECONDS;
    int m_interstitialSkip = 0;
    std::shared_ptr<rt::Timer> m_timerPreloader;
    unsigned m_intervalWaitLoadGame = 0;
};

} // namespace game
