#include "autoplay/AutoPlayer.h"

#include "GameMain.h"
#include "autoplay/ArtView.h"
#include "autoplay/BakePlayer.h"
#include "autoplay/CutPlayer.h"
#include "autoplay/DoughPlayer.h"
#include "autoplay/EndPlayer.h"
#include "autoplay/FetchPlayer.h"
#include "autoplay/KindPlayer.h"
#include "autoplay/MenuPlayer.h"
#include "autoplay/OverlayPlayer.h"
#include "autoplay/StepPlayer.h"
#include "autoplay/TastePlayer.h"
#include "autoplay/TitlePlayer.h"
#include "autoplay/ToppingPlayer.h"
#include "autoplay/TurnPlayer.h"
#include "privacy/CtrlEU.h"
#include "steps/GameStep3.h"
#include "steps/GameStep7.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/gameHelp/FadeScreenHelp.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/input/PointerInput.h"
#include "runtime/run/Runtime.h"

#include <cstdio>

namespace game {

namespace {

// The main clip frames of the step kinds (step n plays on frame n + 1).
constexpr int TITLE_FRAME = 1;
constexpr int TURN_FRAMES[] = {2, 5, 9, 12, 16, 18};
constexpr int FETCH_FRAMES[] = {3, 6, 10, 14};
constexpr int DOUGH1_FRAME = 4, DOUGH2_FRAME = 7, DOUGH3_FRAME = 8;
constexpr int TASTE_FRAME = 11, KIND_FRAME = 13, CUT_FRAME = 15, TOPPING_FRAME = 17, BAKE_FRAME = 19;
constexpr int END_FRAME = 20;

using Task = DoughPlayer::Task;

// What each dough scene waits for at its labels: the goods to drop into the bowl and the stirs.
std::vector<Task> firstDough() {
    return {Task::drop("step1", "aa"),
            Task::drop("step2", "b"),
            Task::drop("step3", "c"),
            Task::drop("step4", "d"),
            Task::drop("step5", "e"),
            Task::stir("step6", GameStep3::FIRST_FREE, GameStep3::FIRST_STIR),
            Task::stir("step7", GameStep3::SECOND_FREE, GameStep3::SECOND_STIR)};
}
std::vector<Task> secondDough() {
    return {Task::drop("step2", "b"), Task::drop("step3", "c"), Task::drop("step4", "d")};
}
std::vector<Task> thirdDough() {
    return {Task::drop("step1", "a"), Task::drop("step2", "b"), Task::drop("step3", "c"), Task::drop("step4", "d"),
            Task::stir("step5", GameStep7::FREE, GameStep7::STIR)};
}
std::vector<Task> sauceDrops() { return {Task::drop("step1", "a"), Task::drop("step2", "b")}; }

} // namespace

AutoPlayer::AutoPlayer(rt::Runtime& runtime, Options options)
    : m_runtime(runtime), m_options(std::move(options)), m_ticker(rt::make<rt::EventDispatcher>()) {
    m_players[TITLE_FRAME] = {std::make_shared<TitlePlayer>()};
    auto turn = std::make_shared<TurnPlayer>();
    for (int frame : TURN_FRAMES)
        m_players[frame] = {turn};
    // On the cooking steps the good-job panel, once it shows, comes before anything left of the scene.
    auto menu = std::make_shared<MenuPlayer>();
    auto fetch = std::make_shared<FetchPlayer>();
    for (int frame : FETCH_FRAMES)
        m_players[frame] = {menu, fetch};
    m_players[DOUGH1_FRAME] = {menu, std::make_shared<DoughPlayer>(firstDough())};
    m_players[DOUGH2_FRAME] = {menu, std::make_shared<DoughPlayer>(secondDough())};
    m_players[DOUGH3_FRAME] = {menu, std::make_shared<DoughPlayer>(thirdDough())};
    m_players[TASTE_FRAME] = {menu, std::make_shared<DoughPlayer>(sauceDrops()), std::make_shared<TastePlayer>()};
    m_players[KIND_FRAME] = {menu, std::make_shared<KindPlayer>()};
    m_players[CUT_FRAME] = {menu, std::make_shared<CutPlayer>()};
    m_players[TOPPING_FRAME] = {menu, std::make_shared<ToppingPlayer>()};
    m_players[BAKE_FRAME] = {std::make_shared<BakePlayer>()};
    m_players[END_FRAME] = {std::make_shared<EndPlayer>()};
}

AutoPlayer::~AutoPlayer() { detach(); }

void AutoPlayer::attach() {
    if (m_attached) return;
    m_attached = true;
    if (m_options.shotsDir) std::filesystem::create_directories(*m_options.shotsDir);
    m_ticker->addEventListener(rt::Event::EXIT_FRAME, rt::Listener::of(this, &AutoPlayer::onExitFrame));
}

void AutoPlayer::detach() {
    if (!m_attached) return;
    m_attached = false;
    m_ticker->removeEventListener(rt::Event::EXIT_FRAME, rt::Listener::of(this, &AutoPlayer::onExitFrame));
}

std::filesystem::path AutoPlayer::shotPath(const std::filesystem::path& dir, int stepIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "step-%02d.png", stepIndex);
    return dir / name;
}

// The bot acts after the tick, as its own delivery, the way a player's input arrives between frames.
void AutoPlayer::onExitFrame(rt::Event& event) {
    std::weak_ptr<rt::EventDispatcher> ticker = m_ticker;
    m_runtime.post([this, ticker] {
        if (ticker.lock() && m_attached) act();
    });
}

GameMain* AutoPlayer::findRoot() const {
    for (const auto& child : m_runtime.stage().children())
        if (auto* root = dynamic_cast<GameMain*>(child.get())) return root;
    return nullptr;
}

const AutoPlayer::Players* AutoPlayer::playersFor(int frame) const {
    auto it = m_players.find(frame);
    return it == m_players.end() ? nullptr : &it->second;
}

void AutoPlayer::act() {
    if (OverlayPlayer::showing(m_runtime.stage())) {
        if (m_gesture) return playGesture(OVERLAY_SCENE);
        return decide(OVERLAY_SCENE, OverlayPlayer::next(m_runtime.stage()));
    }
    if (CtrlEU* popups = ConsentPlayer::showing(m_runtime.stage())) {
        if (m_gesture) return playGesture(CONSENT_SCENE);
        return decide(CONSENT_SCENE, m_consent.next(*popups));
    }
    GameMain* root = findRoot();
    auto* main = root ? root->getChildByNameAs<rt::MovieClip>("main") : nullptr;
    if (!main) {
        if (m_gesture) playGesture(PRELOADER_SCENE); // what was begun on a popup that has gone is dropped
        return;
    }
    const int stepIndex = main->currentFrame() - 1;
    if (m_gesture) return playGesture(stepIndex);
    if (!root->runningStep()) return skip(stepIndex, "did not start");
    const Players* players = playersFor(main->currentFrame());
    if (!players) return skip(stepIndex, "has no player");
    choose(stepIndex, *main, *players);
}

// The first player with a move makes it.
void AutoPlayer::choose(int stepIndex, rt::MovieClip& main, const Players& players) {
    std::optional<Play> play;
    const StepView view{main, m_runtime.pointer()};
    for (const auto& player : players)
        if ((play = player->next(view))) break;
    decide(stepIndex, std::move(play));
}

// The move is made once it can be reached and the step change's fade is over and, for most moves, once the bot
// has looked at it for a while (frames on which something covers it do not count, nor do they start the count
// again). Steps are pictured when they
// first wait for the player.
void AutoPlayer::decide(int scene, std::optional<Play> play) {
    if (!play) {
        m_waited = 0;
        return;
    }
    // A watcher sees the step before the bot acts on it: the step change's fade goes first.
    if (!isReachable(*play) || FadeScreenHelp::isFading()) return;
    ++m_waited;
    if (scene >= 0 && !m_shotsTaken.count(scene)) {
        m_shotsTaken.insert(scene);
        takeShot(scene);
    }
    if (play->timing == Play::Timing::AfterThinking && m_waited <= m_options.thinkFrames) return;
    m_waited = 0;
    startGesture(scene, std::move(play->gesture));
}

void AutoPlayer::startGesture(int scene, Gesture gesture) {
    m_gesture = std::move(gesture);
    m_gestureScene = scene;
    playGesture(scene);
}

// A gesture whose scene has ended is dropped, the finger lifted where it is.
void AutoPlayer::playGesture(int scene) {
    rt::PointerInput& pointer = m_runtime.pointer();
    if (scene != m_gestureScene) {
        m_gesture.reset();
        if (pointer.buttonDown()) pointer.release(pointer.position().x, pointer.position().y);
        return;
    }
    m_gesture->playFrame(pointer);
    if (m_gesture->done()) m_gesture.reset();
}

// Whether a finger can begin the gesture: on the screen, and on its art if it has some.
bool AutoPlayer::isReachable(const Play& play) const {
    const rt::Point at = play.gesture.start();
    const rt::Stage& stage = m_runtime.stage();
    if (at.x < 0 || at.y < 0 || at.x >= stage.stageWidth() || at.y >= stage.stageHeight()) return false;
    return !play.target || ArtView::reaches(m_runtime.pointer(), at, *play.target);
}

void AutoPlayer::skip(int stepIndex, const char* why) {
    rt::trace("[autoplay] step " + std::to_string(stepIndex) + " " + why + ", skipping to " +
              std::to_string(stepIndex + 1));
    API::eventListener().send(GameType::SKIP, stepIndex + 1);
}

void AutoPlayer::takeShot(int stepIndex) {
    if (!m_options.shotsDir || !m_options.screenshot) return;
    m_options.screenshot(shotPath(*m_options.shotsDir, stepIndex).string());
}

} // namespace game
