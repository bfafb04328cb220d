#include "steps/NewEndStep.h"

#include "AdMobAsV3.h"
#include "GameMain.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/commonLink/BtnMoreGame.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

namespace game {

void NewEndStep::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_main = std::move(mainClip);
    std::weak_ptr<rt::Object> weak = weak_from_this();
    FrameUtils::frameHandler(*m_main, m_main->totalFrames() - 1, HandlerAction::make([weak] {
        if (auto alive = std::static_pointer_cast<NewEndStep>(weak.lock())) alive->endScript();
    }));
    auto& bowl = artChild<rt::MovieClip>(*m_main, "bowl");
    bowl.gotoAndStop(DataVo::taste());
    auto& food = artChild<rt::DisplayObjectContainer>(bowl, "food");
    artChild<rt::DisplayObject>(food, "resource").setVisible(false);
    artChild<rt::MovieClip>(food, "innerFood").gotoAndStop(DataVo::petNo());
}

void NewEndStep::endScript() {
    auto* btnReplay = m_main->getChildByNameAs<rt::InteractiveObject>("btnReplay");
    auto* btnMoreGame = m_main->getChildByNameAs<rt::InteractiveObject>("btnMoreGame");
    GameMain* root = GameMain::of(*m_main);
    if (btnReplay) {
        m_btnReplay = btnReplay->self<rt::InteractiveObject>();
        btnReplay->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &NewEndStep::onReplay));
    }
    // The art's more-games button (BtnMoreGame) asks for the screen over the bus by itself; only another button
    // needs the root's handler, or one tap would open the screen twice.
    if (btnMoreGame && root && !dynamic_cast<BtnMoreGame*>(btnMoreGame))
        btnMoreGame->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(root, &GameMain::onBtnLink));
    if (root && root->adsSupported()) root->adMob()->setVisibility(false);
}

void NewEndStep::onReplay(rt::Event& event) {
    // A second tap before the title shows must not start a second replay.
    if (m_replayed) return;
    m_replayed = true;
    API::eventListener().send(GameType::NEXT_GAME, 0, std::string("stay"));
}

void NewEndStep::dispose() {
    // If the last frame was never reached, m_btnReplay is still empty and there is nothing to
    // remove.
    if (auto btnReplay = m_btnReplay.lock())
        btnReplay->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &NewEndStep::onReplay));
}

} // namespace game
