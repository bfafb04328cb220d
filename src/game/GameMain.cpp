/*
 * Takes the root clip from its first frame into play, then swaps the steps on the main clip. Two
 * things must meet before the timeline moves on: a five-second timer, and a progress bar that
 * counts frames once consent is settled. gameLoadGate then releases the timeline, and gameStart
 * looks up the main clip and enters the sequencer, where nextGame disposes the old step, moves the
 * clip and plays the new one. Bus events drive the sequencer from there, while ad and service
 * events mute the sound on the way out and bring it back on return.
 */
#include "GameMain.h"

#include "AdMobAsV3.h"
#include "BootUp.h"
#include "BuildSettings.h"
#include "LeaveUi.h"
#include "RateBoxExample.h"
#include "localization/LocQUILLORA.h"
#include "publisher/MoreGamesApp.h"
#include "publisher/QuilLora.h"
#include "publisher/construct/PromotionBanner.h"
#include "publisher/construct/QuilLoraLeaveBanner.h"
#include "steps/CookingSteps.h"
#include "steps/HomeGameStep.h"
#include "steps/NewEndStep.h"
#include "steps/TurnGameStep.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/EffectManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/SoundSettings.h"
#include "webgame/commonLink/MusicButton.h"
#include "webgame/component/Slider.h"
#include "webgame/component/SliderEvent.h"
#include "webgame/gameHelp/FadeScreenHelp.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"
#include "webgame/utils/OnlyId.h"

#include "runtime/core/Trace.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/time/Timeouts.h"
#include "runtime/time/Timer.h"

#include <cmath>
#include <stdexcept>

namespace game {

namespace {

template <class T> std::shared_ptr<IGameStep> makeStep() { return rt::make<T>(); }

// The step list in play order: the title, turn and end steps, and the cooking steps at their indices.
std::vector<GameMain::StepType> stepTypes() {
    const auto home = &makeStep<HomeGameStep>;
    const auto turn = &makeStep<TurnGameStep>;
    const auto end = &makeStep<NewEndStep>;
    // The list has twenty entries, indices 0 to 19. An empty entry has no maker, so nextGame
    // throws on it unless the cooking steps fill it below.
    std::vector<GameMain::StepType> list = {
        {"HomeGameStep", home},
        {"TurnGameStep", turn},
        {},
        {},
        {"TurnGameStep", turn},
        {},
        {},
        {},
        {"TurnGameStep", turn},
        {},
        {},
        {"TurnGameStep", turn},
        {},
        {},
        {},
        {"TurnGameStep", turn},
        {},
        {"TurnGameStep", turn},
        {},
        {"NewEndStep", end},
    };
    // Entries are written by index without a range check, so each index from byIndex must lie
    // within 0 to 19.
    for (auto& [index, entry] : CookingSteps::byIndex())
        list[index] = {entry.name, entry.make};
    return list;
}

} // namespace

GameMain* GameMain::of(const rt::DisplayObject& object) { return dynamic_cast<GameMain*>(object.root()); }

bool GameMain::adsSupported() const { return m_adMob && m_adMob->isSupported(); }

bool GameMain::consentSettled() const {
    // find gives null before init, where instance would throw, so an early question is simply
    // answered with false.
    BootUp* gate = BootUp::find();
    return gate && gate->isInit();
}

rt::MovieClip* GameMain::bar_content() const { return getChildByNameAs<rt::MovieClip>("bar_content"); }

// --- start-up ---

void GameMain::onConstruct() {
    setFrameScript(0, rt::whileAlive(*this, &GameMain::firstFrame));
    addEventListener(rt::Event::ADDED, rt::Listener::of(this, &GameMain::onChildAdded));
    if (stage())
        stageSetUp();
    else
        addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &GameMain::onAddedToStage));
}

void GameMain::onAddedToStage(rt::Event& event) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &GameMain::onAddedToStage));
    stageSetUp();
    // Makes up for a first frame that ran without a stage: firstFrame returned early then and left
    // only the pending flag.
    if (m_firstFramePending) firstFrame();
}

void GameMain::stageSetUp() {
    // Keeps the set-up to one run, since a second one would register the bus listeners again.
    if (m_stageSetUpDone) return;
    m_stageSetUpDone = true;
    BusEventListener& bus = API::eventListener();
    bus.add(GameType::NEXT_GAME, rt::Listener::of(this, &GameMain::onNextGame));
    bus.add(GameType::MORE_GAME, rt::Listener::of(this, &GameMain::onMoreGame));
    bus.add(GameType::SKIP, rt::Listener::of(this, &GameMain::onSkip));
    bus.add(GameType::MID_LOADING, rt::Listener::of(this, &GameMain::onMidLoading));
    EffectManager::init(*this);
    OnlyId::reset();
    // The list has to be filled before gameStart runs, because nextGame looks its steps up there.
    fillStepList();
    FadeScreenHelp::setStage(this);
    FrameUtils::frameHandler(*this, "startFrame", HandlerAction::make(rt::whileAlive(*this, &GameMain::gameStart)));
}

void GameMain::fillStepList() { m_clzList = stepTypes(); }

void GameMain::firstFrame() {
    // The start-up needs the stage; a root whose first frame came before it joined the stage starts on joining.
    m_firstFramePending = !stage();
    if (m_firstFramePending) return;
    // Holds the timeline on the preloader frame until gameLoadGate calls play.
    stop();
    // Comes after the stage check because the ad manager is built on the stage, and before the
    // leave screen, which is handed that manager.
    setUpServices();
    rt::Stage& theStage = *stage();
    theStage.setAlign("TL");
    theStage.setScaleMode("exactFit");
    theStage.setDisplayState("fullScreenInteractive");
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &GameMain::onPreloaderTick));
    resetPreloader();
    // The delay is in milliseconds, 5 * 1000 = 5000, and the timer fires once. resetPreloader has
    // to run first, as it sets m_delaycount.
    m_timerPreloader = rt::make<rt::Timer>(m_delaycount * 1000.0, 1);
    m_timerPreloader->addEventListener(rt::TimerEvent::TIMER_COMPLETE,
                                       rt::Listener::of(this, &GameMain::onPreloaderTimer));
    m_timerPreloader->start();
    if (!m_leaveui) createLeaveScreen();
    if (rt::MovieClip* bar = bar_content()) bar->gotoAndStop(2);
}

// The consent gate, the ad manager, the service client and its events, the rating prompt.
void GameMain::setUpServices() {
    // The gate is made before the ad manager because createAdManager calls BootUp::instance, which
    // throws before init.
    addChild(BootUp::init().self());
    // If the first frame runs again, the existing manager is kept and only its ad is destroyed.
    if (!m_adMob)
        createAdManager();
    else if (m_adMob->isSupported())
        m_adMob->destroyAd();
    QuilLora::setMoreGamesAppFactory(MoreGamesApp::factory());
    QuilLora::setBanner(std::make_shared<PromotionBanner>());
    QuilLora::init(BuildSettings::PUBLISHER_GAME_KEY);
    rt::EventDispatcher& client = QuilLora::DISPACHER();
    client.addEventListener(QuilLora::MOREAPPS_CLICKED, rt::Listener::of(this, &GameMain::onServiceOut), false, 10);
    client.addEventListener(QuilLora::MOREAPPS_DISMISSED, rt::Listener::of(this, &GameMain::onMoreAppsDismissed), false,
                            10);
    client.addEventListener(QuilLora::BANNER_CLICKED, rt::Listener::of(this, &GameMain::onServiceOut), false, 10);
    m_quilLoraOutClick = false;
    if (m_adMob->isSupported() && !m_rateBox) createRatingPrompt();
}

// The build's four ad units, test mode as the build sets it (off in a release), the gate as the consent source.
void GameMain::createAdManager() {
    AdSettings settings;
    settings.bannerIdAndroid = BuildSettings::AD_BANNER_ANDROID;
    settings.interstitialIdAndroid = BuildSettings::AD_INTERSTITIAL_ANDROID;
    settings.bannerIdIOS = BuildSettings::AD_BANNER_IOS;
    settings.interstitialIdIOS = BuildSettings::AD_INTERSTITIAL_IOS;
    settings.testMode = BuildSettings::AD_TEST_MODE;
    settings.testDevices = {BuildSettings::AD_TEST_DEVICE_1, BuildSettings::AD_TEST_DEVICE_2};
    // self gives a shared pointer to the display object; the cast turns it into the consent
    // interface that BootUp also implements, sharing ownership of the same instance.
    settings.consent = std::dynamic_pointer_cast<IAdConsent>(BootUp::instance().self());
    m_adMob = rt::make<AdMobAsV3>(*stage(), std::move(settings));
}

void GameMain::createRatingPrompt() {
    m_countPlay = 0;
    // The prompt's texts come from the game's dictionary, in the player's language.
    LocQUILLORA& loc = LocQUILLORA::INS();
    // The lambda holds the dictionary by reference, so the dictionary must outlive the prompt's
    // use of it.
    RateBoxExample::setGameLocalization([&loc](const std::string& key) { return loc.getTxt(key); }, loc.language());
    if (rt::Runtime::current()->singleton<rt::DeviceInfo>().manufacturer.find("Android") != std::string::npos) {
        rt::trace("[rating] android enabled");
        m_rateBox = RateBoxExample::create();
    } else {
        RateBoxExample::Options options;
        options.applicationId = std::string();
        m_rateBox = RateBoxExample::create(std::move(options));
        m_rateBox->enableInlineStoreView();
    }
}

// The leave screen shows the service's horizontal banner and hides the ad banner while it is up.
void GameMain::createLeaveScreen() {
    m_leaveui = LeaveUi::create(*stage(), this);
    m_leaveui->setAdMob(m_adMob);
    m_leaveui->setBanner(std::make_shared<QuilLoraLeaveBanner>());
}

void GameMain::resetPreloader() {
    m_totalFrameToLoad = 0;
    m_frameLoaded = 0;
    m_percentage = 0;
    // This one number sets both the timer's length and the count of frames the bar needs to fill.
    m_delaycount = PRELOADER_SECONDS;
    if (rt::MovieClip* bar = bar_content()) {
        if (auto* text = bar->getChildByNameAs<rt::TextField>("Loader_txt")) text->setText("");
        if (auto* loadbar = bar->getChildByNameAs<rt::DisplayObjectContainer>("loadbar"))
            if (auto* inner = loadbar->getChildByName("bar")) inner->setScaleX(0);
    }
    // Closes gameLoadGate until onPreloaderTimer sets this to 1.
    m_interstitialSkip = 0;
    m_preloaderActive = true;
}

// Opens the timer's half of the start gate. The timer runs from the first frame whether or not
// consent is settled, so with a slow consent it fires before the bar has filled.
void GameMain::onPreloaderTimer(rt::Event& event) {
    m_timerPreloader->removeEventListener(rt::TimerEvent::TIMER_COMPLETE,
                                          rt::Listener::of(this, &GameMain::onPreloaderTimer));
    m_timerPreloader.reset();
    m_preloaderActive = false;
    m_interstitialSkip = 1;
}

void GameMain::onPreloaderTick(rt::Event& event) {
    // Ticks before consent are not counted, so the bar stays empty until then and needs its full
    // run of frames afterwards.
    if (!consentSettled()) return;
    // A preloader clip that lacks one of its parts only stops this tick's work; the art is at fault, not the run.
    try {
        preloaderProgress();
    } catch (const std::exception&) {
    }
}

void GameMain::preloaderProgress() {
    if (!stage()) return;
    QuilLora::initByEvent();
    // At 24 frames a second the total is 24 * 5 = 120 ticks: tick 30 gives 0.25 and shows 25%,
    // tick 119 still shows 99% because of the floor, and tick 120 reaches 100%. The rate is read
    // again on each counted tick, so a change of frame rate shifts the progress.
    m_totalFrameToLoad = stage()->frameRate() * m_delaycount;
    m_frameLoaded += 1;
    m_percentage = m_frameLoaded / m_totalFrameToLoad;
    const int whole = static_cast<int>(std::floor(m_percentage * 100));
    auto& bar = artChild<rt::MovieClip>(*this, "bar_content");
    artChild<rt::TextField>(bar, "Loader_txt").setText(std::to_string(whole) + "%");
    artChild<rt::DisplayObject>(artChild<rt::DisplayObjectContainer>(bar, "loadbar"), "bar").setScaleX(m_percentage);
    if (whole < 100) return;
    // The count ends here; from now on a check once a second decides when the game may start.
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &GameMain::onPreloaderTick));
    m_intervalWaitLoadGame = rt::setInterval(rt::whileAlive(*this, &GameMain::gameLoadGate), 1000);
}

void GameMain::gameLoadGate() {
    // Waits while the timer is still running, the resume panel is up or the app is in the
    // background, so that play does not begin behind the panel. The interval asks again a second
    // later.
    if (!m_interstitialSkip || (m_leaveui && (m_leaveui->resumeOn() || m_leaveui->backgroundMode()))) return;
    m_preloaderActive = false;
    rt::clearInterval(m_intervalWaitLoadGame);
    m_intervalWaitLoadGame = 0;
    // Undoes the stop in firstFrame, so the timeline can run on to the frame where gameStart is
    // called.
    play();
}

void GameMain::gameStart() {
    stop();
    // nextGame needs the main clip and throws without it, so it is looked up first.
    m_main = artChild<rt::MovieClip>(*this, "main").self<rt::MovieClip>();
    // nextGame without an event adds 1, so stepping back first makes it play the current index
    // itself: 0 becomes -1 and then 0 again.
    m_currentStep -= 1;
    nextGame(nullptr);
    // Comes before the slider is set up, because the slider takes its value from the music's
    // volume.
    startMusic();
    setUpSlider();
    if (auto* music = getChildByName("btnMusic")) CursorManager::getInstance().addStatic(*music);
}

// The music starts with the game, whether or not an ad comes first, at the player's stored volume and switch.
void GameMain::startMusic() {
    MusicController& music = MusicController::getInstance();
    const SoundSettings settings = SoundSettings::load();
    music.setBgSoundVolume(settings.volume);
    music.setIsRunning(settings.musicOn);
    if (auto* button = getChildByNameAs<MusicButton>("btnMusic")) button->refresh();
}

void GameMain::setUpSlider() {
    auto* slider = getChildByNameAs<Slider>("slider");
    if (!slider) return;
    slider->addEventListener(SliderEvent::CHANGE, rt::Listener::of(this, &GameMain::onSliderChange));
    slider->setMaximum(1);
    slider->setMinimum(0);
    // Gives 21 positions from 0 to 1.
    slider->setSnapInterval(0.05);
    // The slider shows the volume the music plays at.
    slider->setValue(MusicController::getInstance().volume());
    CursorManager::getInstance().addStatic(*slider);
}

void GameMain::onSliderChange(rt::Event& event) {
    auto* slider = dynamic_cast<Slider*>(event.target());
    if (!slider) return;
    MusicController& music = MusicController::getInstance();
    music.setBgSoundVolume(slider->value());
    // Stores the settings from the controller after the new volume is in it, so that startMusic
    // finds the same volume in the next run.
    SoundSettings::keep(music);
}

// The main clip's first-frame script is put in place the moment the timeline adds the clip, so that it already
// runs for the frame the clip is made on.
void GameMain::onChildAdded(rt::Event& event) {
    auto* clip = dynamic_cast<rt::MovieClip*>(event.target());
    // ADDED events also arrive from clips deeper in the tree, so the parent is checked as well as
    // the name.
    if (!clip || clip->parent() != this || clip->name() != "main") return;
    clip->setFrameScript(0, rt::whileAlive(*this, &GameMain::mainFirstFrame));
}

void GameMain::mainFirstFrame() {
    if (adsSupported() && m_rateBox) {
        // The conditions are checked before the counter goes up, so the present showing counts
        // only towards a later check.
        if (m_rateBox->areRatingConditionsMet() && !m_rateBox->didRateCurrentVersion()) m_rateBox->showRatingDialog();
        m_rateBox->incrementEventCounter();
    }
    m_countPlay += 1;
    if (auto* main = getChildByNameAs<rt::MovieClip>("main")) main->stop();
}

// --- the step sequencer ---

void GameMain::onNextGame(BusEvent& event) { nextGame(&event); }

void GameMain::nextGame(const BusEvent* event) {
    // The old step is disposed while the main clip is still on that step's frame, before the new
    // index is worked out.
    if (m_gameStep) {
        m_gameStep->dispose();
        retire(std::move(m_gameStep));
    }
    m_currentStep = event ? advancedIndex(*event) : m_currentStep + 1;
    // Frames count from 1 and steps from 0, so step 4 is shown on frame 5.
    if (m_main) m_main->gotoAndStop(m_currentStep + 1);
    const bool defined = m_currentStep >= 0 && m_currentStep < static_cast<int>(m_clzList.size()) &&
                         m_clzList[m_currentStep].make && m_main;
    // By now the old step is gone and the index and the clip have moved, so after this throw no
    // step is running.
    if (!defined) throw std::runtime_error("还没有定义类对象:" + std::to_string(m_currentStep));
    FadeScreenHelp().start();
    rt::trace("[currentStep:] " + std::to_string(m_currentStep));
    // The step is stored before it plays, so runningStep finds it during play and a NEXT_GAME sent
    // from there disposes this step.
    m_gameStep = m_clzList[m_currentStep].make();
    m_gameStep->play(m_main);
}

// From step 4 with data 2, "add" gives 6, "remove" gives 2, and "stay" gives 2 because it takes
// the data as the index itself. A missing or different type ignores the data and gives 5. The
// result is not range-checked here; nextGame does that.
int GameMain::advancedIndex(const BusEvent& event) const {
    const std::string dataType = event.dataType.value_or("null");
    rt::trace("nextGame data: " + event.data.toText() + " dataType : " + dataType);
    const int amount = event.data.toInt32();
    if (dataType == "add") return m_currentStep + amount;
    if (dataType == "remove") return m_currentStep - amount;
    if (dataType == "stay") return amount;
    return m_currentStep + 1;
}

void GameMain::retire(std::shared_ptr<IGameStep> step) {
    // The task does nothing itself; its capture owns the step, which is released when the runtime
    // drops the task.
    rt::Runtime::current()->post([step = std::move(step)] {});
}

void GameMain::onMoreGame(BusEvent& event) { btnLinkHandler(nullptr); }

void GameMain::onSkip(BusEvent& event) {
    const int target = event.data.toInt32();
    if (target == m_currentStep) return;
    // nextGame adds the 1 back, so a skip to 7 sets 6 here and plays step 7. A skip to the current
    // step has already returned and leaves it running.
    m_currentStep = target - 1;
    nextGame(nullptr);
}

void GameMain::onMidLoading(BusEvent& event) {
    rt::trace("showMid");
    rt::SymbolFactory* art = rt::Runtime::current()->symbols();
    if (art && art->has("MidLoading")) {
        // Counts each mid-loading when the art has the clip, with or without ad support, so an ad
        // is due on counts 4, 8, 12 and so on.
        _admobCounter += 1;
        if (adsSupported() && _admobCounter % 4 == 0) {
            rt::trace("launch admob");
            m_preloaderActive = true;
            activateSound(false);
            // Both outcomes are listened for before the ad is requested, so one that arrives
            // during the call is not missed.
            m_adMob->addEventListener(AdMobAsV3::SCREEN_DISMISSED, rt::Listener::of(this, &GameMain::onRelayAdDone));
            m_adMob->addEventListener(AdMobAsV3::FAILED_LOAD, rt::Listener::of(this, &GameMain::onRelayAdDone));
            // Ads off (the app in the background): no outcome will come, so the turn's state is restored now.
            if (!m_adMob->showInterstitialAd(true)) relayAdDone();
        }
    }
    // The follow-up event goes out at once with the same data and type, whether or not an ad was
    // launched, and does not wait for the ad to close.
    if (event.copyEvent) API::eventListener().send(*event.copyEvent, event.data, event.dataType);
}

void GameMain::onRelayAdDone(rt::Event& event) { relayAdDone(); }

void GameMain::relayAdDone() {
    // Either outcome removes both listeners, so the next ad starts with none left over. The
    // manager exists here, as this is reached only after adsSupported was true.
    m_adMob->removeEventListener(AdMobAsV3::SCREEN_DISMISSED, rt::Listener::of(this, &GameMain::onRelayAdDone));
    m_adMob->removeEventListener(AdMobAsV3::FAILED_LOAD, rt::Listener::of(this, &GameMain::onRelayAdDone));
    m_preloaderActive = false;
    activateSound(true);
}

// --- sound and the more-games screen ---

void GameMain::activateSound(bool on) {
    rt::trace("activate sound called");
    if (currentFrame() == 1) return;
    MusicController& music = MusicController::getInstance();
    if (on) {
        rt::trace(std::string("previous sound state : ") + (music.previousSoundState() ? "true" : "false"));
        // The end of the pause brings the music back at the player's volume, and only if it was on.
        music.unmute();
    } else {
        music.muteSound(0);
        // Silences what else the mixer is playing, beyond the music that the controller mutes.
        rt::SoundMixer::current().stopAll();
    }
}

void GameMain::btnLinkHandler(rt::Event* event) {
    rt::trace("btnLinkHandler called");
    if (event) event->stopPropagation();
    // The banner stays hidden until onMoreAppsDismissed shows it again.
    if (m_adMob) m_adMob->setVisibility(false);
    QuilLora::showMoreGamesApp(*this);
}

void GameMain::onServiceOut(rt::Event& event) {
    rt::trace(" +[EVENT]:" + event.type());
    m_quilLoraOutClick = true;
    activateSound(false);
    // Waits for the player's return to the app; the handler removes itself on the first
    // activation.
    rt::Runtime::current()->app().addEventListener(rt::Event::ACTIVATE,
                                                   rt::Listener::of(this, &GameMain::onActivateAfterOut));
}

void GameMain::onActivateAfterOut(rt::Event& event) {
    rt::Runtime::current()->app().removeEventListener(rt::Event::ACTIVATE,
                                                      rt::Listener::of(this, &GameMain::onActivateAfterOut));
    // The flag is already clear if the more-games screen was dismissed first, and that handler has
    // then brought the sound back.
    if (!m_quilLoraOutClick) return;
    // With the resume panel up the sound stays off, and the tap that closes the panel turns it on.
    if (!m_leaveui || !m_leaveui->resumeOn()) activateSound(true);
    m_quilLoraOutClick = false;
}

void GameMain::onMoreAppsDismissed(rt::Event& event) {
    rt::trace(" +[EVENT]:" + event.type());
    if (m_quilLoraOutClick) {
        activateSound(true);
        m_quilLoraOutClick = false;
    }
    if (m_adMob) m_adMob->setVisibility(true);
}

} // namespace game
