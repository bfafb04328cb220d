/*
 * Plays a scene clip with one pause, driven by two frame hooks. play installs both hooks, runMid
 * stops the clip and arms the choices, clickHandler lets it play on after the right tap, and
 * runEnd sends the advance from the last frame. The listeners in m_eventMap exist only between the
 * pause and that tap.
 */
#include "steps/base/BaseTrun.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Trace.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <string>

namespace game {

void BaseTrun::play(std::shared_ptr<rt::MovieClip> mainClip) {
    m_main = std::move(mainClip);
    auto& stepMC = artChild<rt::DisplayObjectContainer>(*m_main, "stepMC");
    m_stepMC = stepMC.self<rt::DisplayObjectContainer>();
    m_movieMC = artChild<rt::MovieClip>(stepMC, "movieMC").self<rt::MovieClip>();
    auto pause = HandlerAction::make(rt::whileAlive(*this, &BaseTrun::runMid));
    if (FrameUtils::hasFrameLabel(*m_movieMC, "step"))
        FrameUtils::frameHandler(*m_movieMC, "step", pause);
    else
        FrameUtils::frameHandler(*m_movieMC, m_movieMC->totalFrames() / 2, pause);
    FrameUtils::frameHandler(*m_movieMC, m_movieMC->totalFrames() - 1,
                             HandlerAction::make(rt::whileAlive(*this, &BaseTrun::runEnd)));
}

void BaseTrun::runMid() {
    rt::trace("BaseTrun runMid");
    m_movieMC->stop();
    for (int i = 0; i < CHOICES; ++i) {
        rt::DisplayObject* choice = m_movieMC->getChildByName("s" + std::to_string(i));
        // A scene may hold fewer than CHOICES clips; a missing one is traced and skipped.
        if (!choice) {
            rt::trace("[BaseTurn],the has not the name:" + std::to_string(i));
            continue;
        }
        if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(choice)) container->setMouseChildren(false);
        if (auto* sprite = dynamic_cast<rt::Sprite*>(choice)) sprite->setButtonMode(true);
        m_eventMap.addListener(choice, rt::MouseEvent::CLICK, rt::Listener::of(this, &BaseTrun::clickHandler));
    }
}

void BaseTrun::clickHandler(rt::Event& event) {
    rt::trace("BaseTrun __clickHandler");
    auto* clicked = event.currentTargetAs<rt::DisplayObject>();
    if (!clicked || clicked->name() != "s0") return;
    // Dropping the listeners of all choices before playing on keeps a second tap from reaching
    // this handler.
    m_eventMap.removeAllListener();
    m_movieMC->play();
}

void BaseTrun::runEnd() {
    // The scene ends once: a clip that passes its last frame again (played on by a late tap) advances nothing.
    if (m_ended) return;
    m_ended = true;
    API::eventListener().send(GameType::MID_LOADING, {}, std::nullopt, GameType::NEXT_GAME);
}

} // namespace game
