/*
 * Carries one good to one target and reports a hit. arm stores the pieces and waits for a press;
 * onGoodDown saves place and depth, starts the drag and calls lifted; onStageUp undoes all that,
 * tests the drop and calls putDown, then deliver on a hit. Subclasses add hints and shadows
 * through lifted and putDown.
 */
#include "gameUtils/bigCooking/fetchGood/SingleGoodDrop.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/run/Runtime.h"

namespace game {

void SingleGoodDrop::arm(std::shared_ptr<rt::Sprite> good, std::shared_ptr<rt::DisplayObject> target,
                         std::shared_ptr<rt::DisplayObject> shadow, std::shared_ptr<IHandlerAction> endHandler) {
    m_goodMC = std::move(good);
    m_targetMC = std::move(target);
    m_shaodowMC = std::move(shadow);
    m_endHandler = std::move(endHandler);
    m_goodMC->setButtonMode(true);
    m_eventMap.addListener(m_goodMC.get(), rt::MouseEvent::MOUSE_DOWN,
                           rt::Listener::of(this, &SingleGoodDrop::onGoodDown));
}

void SingleGoodDrop::onGoodDown(rt::MouseEvent&) {
    rt::DisplayObjectContainer* parent = m_goodMC->parent();
    // The carried good ignores the pointer until the release switches its mouse input on again.
    m_goodMC->setMouseEnabled(false);
    m_goodMC->setMouseChildren(false);
    // Taken before the good is raised to the front, so the release can put it back at its old
    // depth.
    m_index = parent->getChildIndex(m_goodMC.get());
    parent->setChildIndex(m_goodMC.get(), parent->numChildren() - 1);
    m_oldPosX = m_goodMC->x();
    m_oldPosY = m_goodMC->y();
    m_goodMC->startDrag(true);
    if (m_shaodowMC) m_shaodowMC->setVisible(false);
    lifted();
    m_eventMap.addListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                           rt::Listener::of(this, &SingleGoodDrop::onStageUp));
}

void SingleGoodDrop::onStageUp(rt::MouseEvent& event) {
    // NOTE: the end handler may drop the hook that keeps this helper; keep it alive to the end.
    auto protector = shared_from_this();
    m_eventMap.removeListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                              rt::Listener::of(this, &SingleGoodDrop::onStageUp));
    m_goodMC->stopDrag();
    // The good goes home on a hit too. This cannot disturb the test below, which uses the
    // pointer's position from the event.
    m_goodMC->setX(m_oldPosX);
    m_goodMC->setY(m_oldPosY);
    m_goodMC->setMouseEnabled(true);
    if (auto* parent = m_goodMC->parent()) parent->setChildIndex(m_goodMC.get(), m_index);
    const bool drop = CookUtils::isDrop(*m_targetMC, event.stageX, event.stageY);
    // Runs before deliver, so hints and shadows are settled by the time the end handler or the
    // clip goes on.
    putDown(drop ? Release::Drop : Release::Miss);
    if (drop) deliver();
}

void SingleGoodDrop::deliver() {
    m_goodMC->setVisible(false);
    // Without its press listener a delivered good cannot be carried again until arm is called.
    m_eventMap.removeListener(m_goodMC.get(), rt::MouseEvent::MOUSE_DOWN,
                              rt::Listener::of(this, &SingleGoodDrop::onGoodDown));
    API::eventListener().send(GameType::PROGRESS_STEP);
    if (m_endHandler) {
        m_endHandler->excute();
        // The handler serves a single drop and is disposed of right after it has run.
        m_endHandler->dispose();
    } else if (auto* clip = dynamic_cast<rt::MovieClip*>(m_targetMC->parent())) {
        clip->play();
    }
}

} // namespace game
