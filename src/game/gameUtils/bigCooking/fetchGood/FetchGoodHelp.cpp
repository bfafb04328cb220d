#include "gameUtils/bigCooking/fetchGood/FetchGoodHelp.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace game {

void FetchGoodHelp::setInit(rt::Sprite& good, rt::DisplayObject& target, rt::DisplayObject* shadow,
                            std::shared_ptr<IHandlerAction> endHandler) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(target.parent())) clip->stop();
    m_goodMC = std::static_pointer_cast<rt::Sprite>(good.self());
    m_targetMC = target.self();
    m_shaodowMC = shadow ? shadow->self() : nullptr;
    m_endHandler = std::move(endHandler);
    good.setButtonMode(true);
    m_eventMap.addListener(&good, rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &FetchGoodHelp::onGoodDown));
}

void FetchGoodHelp::onGoodDown(rt::MouseEvent&) {
    rt::DisplayObjectContainer* parent = m_goodMC->parent();
    m_index = parent->getChildIndex(m_goodMC.get());
    parent->setChildIndex(m_goodMC.get(), parent->numChildren() - 1);
    m_oldPosX = m_goodMC->x();
    m_oldPosY = m_goodMC->y();
    m_goodMC->startDrag(true);
    m_goodMC->setMouseEnabled(false);
    m_goodMC->setMouseChildren(false);
    if (m_shaodowMC) m_shaodowMC->setVisible(false);
    // The hint hand has done its work once the good is lifted; it is not shown again.
    if (auto* hint = parent->getChildByName("hands")) hint->setVisible(false);
    if (auto* sibling = shadowSibling()) sibling->setVisible(false);
    m_eventMap.addListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                           rt::Listener::of(this, &FetchGoodHelp::onStageUp));
}

void FetchGoodHelp::onStageUp(rt::MouseEvent& event) {
    // NOTE: the end handler may drop the hook that keeps this helper; keep it alive to the end.
    auto protector = shared_from_this();
    m_eventMap.removeListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                              rt::Listener::of(this, &FetchGoodHelp::onStageUp));
    m_goodMC->stopDrag();
    m_goodMC->setX(m_oldPosX);
    m_goodMC->setY(m_oldPosY);
    m_goodMC->setMouseEnabled(true);
    if (auto* parent = m_goodMC->parent()) parent->setChildIndex(m_goodMC.get(), m_index);
    if (m_shaodowMC) m_shaodowMC->setVisible(true);
    if (auto* sibling = shadowSibling()) sibling->setVisible(true);
    if (CookUtils::isDrop(*m_targetMC, event.stageX, event.stageY)) deliver();
}

void FetchGoodHelp::deliver() {
    m_goodMC->setVisible(false);
    m_eventMap.removeListener(m_goodMC.get(), rt::MouseEvent::MOUSE_DOWN,
                              rt::Listener::of(this, &FetchGoodHelp::onGoodDown));
    API::eventListener().send(GameType::PROGRESS_STEP);
    if (m_endHandler) {
        m_endHandler->excute();
        m_endHandler->dispose();
    } else if (auto* clip = dynamic_cast<rt::MovieClip*>(m_targetMC->parent())) {
        clip->play();
    }
}

rt::DisplayObject* FetchGoodHelp::shadowSibling() const {
    auto* parent = m_goodMC->parent();
    return parent ? parent->getChildByName(m_goodMC->name() + "_shadow") : nullptr;
}

} // namespace game
