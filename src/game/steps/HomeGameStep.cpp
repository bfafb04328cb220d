#include "steps/HomeGameStep.h"

#include "GameMain.h"
#include "ShellServices.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <stdexcept>

namespace game {

void HomeGameStep::play(std::shared_ptr<rt::MovieClip> mainClip) {
    auto& stepMC = artChild<rt::DisplayObjectContainer>(*mainClip, "stepMC");
    m_stepMC = std::static_pointer_cast<rt::DisplayObjectContainer>(stepMC.self());
    auto& btnPlay = artChild<rt::InteractiveObject>(stepMC, "btnPlay");
    m_btnPlay = std::static_pointer_cast<rt::InteractiveObject>(btnPlay.self());
    btnPlay.addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &HomeGameStep::onPlayClick));
}

void HomeGameStep::dispose() {
    if (auto btnPlay = m_btnPlay.lock())
        btnPlay->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &HomeGameStep::onPlayClick));
}

GameMain& HomeGameStep::root() const {
    GameMain* root = m_stepMC ? GameMain::of(*m_stepMC) : nullptr;
    if (!root) throw std::runtime_error("HomeGameStep: the title clip is not under the game's root");
    return *root;
}

void HomeGameStep::onPlayClick(rt::Event& event) {
    rt::trace("nextGame");
    ShellServices& shell = root().services();
    if (!shell.isSupported()) {
        goOn();
        return;
    }
    root().activateSound(false);
    root().setPreloaderActive(true);
    shell.addEventListener(ShellServices::SCREEN_DISMISSED, rt::Listener::of(this, &HomeGameStep::onAdDone));
    shell.addEventListener(ShellServices::FAILED_LOAD, rt::Listener::of(this, &HomeGameStep::onAdDone));
    shell.showInterstitialAd();
}

void HomeGameStep::onAdDone(rt::Event& event) { goOn(); }

void HomeGameStep::goOn() {
    GameMain& main = root();
    ShellServices& shell = main.services();
    // Only the interstitial path left subscriptions behind; the second of the two ad events finds none.
    if (shell.isSupported() && shell.hasEventListener(ShellServices::SCREEN_DISMISSED)) {
        main.setPreloaderActive(false);
        shell.removeEventListener(ShellServices::SCREEN_DISMISSED, rt::Listener::of(this, &HomeGameStep::onAdDone));
        shell.removeEventListener(ShellServices::FAILED_LOAD, rt::Listener::of(this, &HomeGameStep::onAdDone));
        main.activateSound(true);
    }
    // NOTE: the sequencer disposes of this step inside the send; it keeps the step alive until the delivery ends.
    API::eventListener().send(GameType::NEXT_GAME);
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

} // namespace game
