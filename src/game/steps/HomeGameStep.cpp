#include "steps/HomeGameStep.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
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
    m_stepMC = stepMC.self<rt::DisplayObjectContainer>();
    auto& btnPlay = artChild<rt::InteractiveObject>(stepMC, "btnPlay");
    m_btnPlay = btnPlay.self<rt::InteractiveObject>();
    btnPlay.addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &HomeGameStep::onPlayClick));
}

void HomeGameStep::dispose() {
    if (auto btnPlay = m_btnPlay.lock())
        btnPlay->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &HomeGameStep::onPlayClick));
}

GameMain& HomeGameStep::root() const {
    // m_stepMC is null until play has run, and that case ends in the same exception as a clip
    // outside the root.
    GameMain* root = m_stepMC ? GameMain::of(*m_stepMC) : nullptr;
    if (!root) throw std::runtime_error("HomeGameStep: the title clip is not under the game's root");
    return *root;
}

void HomeGameStep::onPlayClick(rt::Event& event) {
    // Taps reach the title again as soon as it shows; a second tap on play (a double tap, or one while the ad
    // loads) must not ask for a second ad or advance twice.
    if (m_playTapped) return;
    m_playTapped = true;
    rt::trace("nextGame");
    if (!root().adsSupported()) {
        goOn();
        return;
    }
    AdMobAsV3& adMob = *root().adMob();
    root().activateSound(false);
    root().setPreloaderActive(true);
    adMob.addEventListener(AdMobAsV3::SCREEN_DISMISSED, rt::Listener::of(this, &HomeGameStep::onAdDone));
    adMob.addEventListener(AdMobAsV3::FAILED_LOAD, rt::Listener::of(this, &HomeGameStep::onAdDone));
    m_waitingForAd = true;
    // Ads off (the app in the background): no outcome will come, so the step goes on at once.
    if (!adMob.showInterstitialAd(true)) goOn();
}

// A failed load moves on just as a dismissed ad does, so a missing ad never holds the player on
// the title.
void HomeGameStep::onAdDone(rt::Event& event) { goOn(); }

void HomeGameStep::goOn() {
    GameMain& main = root();
    AdMobAsV3* adMob = main.adMob();
    // Only the interstitial path left subscriptions behind; the second of the two ad events finds none.
    if (main.adsSupported() && m_waitingForAd) {
        m_waitingForAd = false;
        main.setPreloaderActive(false);
        adMob->removeEventListener(AdMobAsV3::SCREEN_DISMISSED, rt::Listener::of(this, &HomeGameStep::onAdDone));
        adMob->removeEventListener(AdMobAsV3::FAILED_LOAD, rt::Listener::of(this, &HomeGameStep::onAdDone));
        main.activateSound(true);
    }
    // NOTE: the sequencer disposes of this step inside the send; it keeps the step alive until the delivery ends.
    API::eventListener().send(GameType::NEXT_GAME);
    // Uses the shared controller and no member of this step, which has already been disposed of by
    // now.
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

} // namespace game
