#include "autoplay/AutoPlayer.h"

#include "GameMain.h"
#include "autoplay/EndPlayer.h"
#include "autoplay/TitlePlayer.h"
#include "autoplay/TurnPlayer.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/input/PointerInput.h"

#include <cstdio>

namespace game {

namespace {

// The main clip frames of the step kinds the bot can play.
constexpr int TITLE_FRAME = 1;
constexpr int TURN_FRAMES[] = {2, 5, 9, 12, 16, 18};
constexpr int END_FRAME = 20;

} // namespace

AutoPlayer::AutoPlayer(rt::Runtime& runtime, Options options)
    : m_runtime(runtime), m_options(std::move(options)), m_ticker(rt::make<rt::EventDispatcher>()) {
    m_players[TITLE_FRAME] = std::make_shared<TitlePlayer>();
    auto turn = std::make_shared<TurnPlayer>();
    for (int frame : TURN_FRAMES) m_players[frame] = turn;
    m_players[END_FRAME] = std::make_shared<EndPlayer>();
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

const StepPlayer* AutoPlayer::playerFor(int frame) const {
    auto it = m_players.find(frame);
    return it == m_players.end() ? nullptr : it->second.get();
}

void AutoPlayer::act() {
    GameMain* root = findRoot();
    auto* main = root ? root->getChildByNameAs<rt::MovieClip>("main") : nullptr;
    if (!main) return; // still in the preloader
    const int stepIndex = main->currentFrame() - 1;
    if (!root->runningStep()) return skip(stepIndex, "did not start");
    const StepPlayer* player = playerFor(main->currentFrame());
    if (!player) return skip(stepIndex, "has no player");
    rt::DisplayObject* target = player->waitingFor(*main);
    if (!target) {
        m_target.reset();
        return;
    }
    play(stepIndex, *target);
}

void AutoPlayer::play(int stepIndex, rt::DisplayObject& target) {
    if (m_target.lock().get() != &target) {
        m_target = target.self();
        m_waited = 0;
    }
    rt::Rectangle bounds = target.getBounds(&m_runtime.stage());
    rt::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    if (!isUnderPointer(target, centre)) return;
    if (m_waited == 0 && !m_shotsTaken.count(stepIndex)) {
        m_shotsTaken.insert(stepIndex);
        takeShot(stepIndex);
    }
    if (++m_waited <= m_options.thinkFrames) return;
    m_waited = 0;
    tap(centre);
}

// Whether a tap at the point would reach the target (it, or a child of it, is the topmost interactive object).
bool AutoPlayer::isUnderPointer(const rt::DisplayObject& target, const rt::Point& at) const {
    for (const rt::DisplayObject* hit = m_runtime.pointer().targetAt(at); hit; hit = hit->parent())
        if (hit == &target) return true;
    return false;
}

void AutoPlayer::tap(const rt::Point& at) {
    rt::PointerInput& pointer = m_runtime.pointer();
    pointer.move(at.x, at.y);
    pointer.press(at.x, at.y);
    pointer.release(at.x, at.y);
}

void AutoPlayer::skip(int stepIndex, const char* why) {
    m_target.reset();
    rt::trace("[autoplay] step " + std::to_string(stepIndex) + " " + why + ", skipping to " +
              std::to_string(stepIndex + 1));
    API::eventListener().send(GameType::SKIP, stepIndex + 1);
}

void AutoPlayer::takeShot(int stepIndex) {
    if (!m_options.shotsDir || !m_options.screenshot) return;
    m_options.screenshot(shotPath(*m_options.shotsDir, stepIndex).string());
}

} // namespace game
