#include "gameUtils/bigCooking/fetchGood/FetchGoodIndexHelp.h"

#include "gameUtils/bigCooking/CookUtils.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace game {

void FetchGoodIndexHelp::setData(rt::MovieClip& stepMC, const rt::Value& frame, const rt::Value& good,
                                 const std::string& targetName, std::shared_ptr<IHandlerAction> endHandler) {
    auto self = std::static_pointer_cast<FetchGoodIndexHelp>(shared_from_this());
    std::weak_ptr<rt::MovieClip> weakClip = std::static_pointer_cast<rt::MovieClip>(stepMC.self());
    CookUtils::frameHook(stepMC, frame, HandlerAction::make([=] {
        if (auto clip = weakClip.lock()) self->start(*clip, good, targetName, endHandler);
    }));
}

void FetchGoodIndexHelp::start(rt::MovieClip& stepMC, const rt::Value& good, const std::string& targetName,
                               std::shared_ptr<IHandlerAction> endHandler) {
    stepMC.stop();
    m_stepMC = std::static_pointer_cast<rt::MovieClip>(stepMC.self());
    m_endHandler = std::move(endHandler);
    if (auto given = good.as<rt::Sprite>())
        m_goodMC = given;
    else
        m_goodMC = std::static_pointer_cast<rt::Sprite>(artChild<rt::Sprite>(stepMC, good.toText()).self());
    m_goodMC->setButtonMode(true);
    m_targetMC = artChild<rt::DisplayObject>(stepMC, targetName).self();
    rt::DisplayObject* shadow = stepMC.getChildByName(m_goodMC->name() + "_shadow");
    m_shaodowMC = shadow ? shadow->self() : nullptr;
    m_eventMap.addListener(m_goodMC.get(), rt::MouseEvent::MOUSE_DOWN,
                           rt::Listener::of(this, &FetchGoodIndexHelp::onGoodDown));
    m_goodMC->setMouseEnabled(true);
    showHints(false);
}

void FetchGoodIndexHelp::onGoodDown(rt::MouseEvent&) {
    m_goodMC->setMouseEnabled(false);
    m_goodMC->setMouseChildren(false);
    rt::DisplayObjectContainer* parent = m_goodMC->parent();
    m_index = parent->getChildIndex(m_goodMC.get());
    if (m_shaodowMC) m_shaodowMC->setVisible(false);
    parent->setChildIndex(m_goodMC.get(), parent->numChildren() - 1);
    m_oldPosX = m_goodMC->x();
    m_oldPosY = m_goodMC->y();
    m_goodMC->startDrag(true);
    showHints(true);
    m_eventMap.addListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                           rt::Listener::of(this, &FetchGoodIndexHelp::onStageUp));
}

void FetchGoodIndexHelp::onStageUp(rt::MouseEvent& event) {
    // NOTE: the end handler may replace the hook that keeps this helper; keep it alive to the end.
    auto protector = shared_from_this();
    m_eventMap.removeListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                              rt::Listener::of(this, &FetchGoodIndexHelp::onStageUp));
    m_goodMC->stopDrag();
    m_goodMC->setX(m_oldPosX);
    m_goodMC->setY(m_oldPosY);
    // Only the good itself takes presses again: its children stay out of the way.
    m_goodMC->setMouseEnabled(true);
    if (auto* parent = m_goodMC->parent()) parent->setChildIndex(m_goodMC.get(), m_index);
    showHints(false);
    if (CookUtils::isDrop(*m_targetMC, event.stageX, event.stageY))
        deliver();
    else if (m_shaodowMC)
        m_shaodowMC->setVisible(true);
}

void FetchGoodIndexHelp::deliver() {
    m_goodMC->setVisible(false);
    m_eventMap.removeListener(m_goodMC.get(), rt::MouseEvent::MOUSE_DOWN,
                              rt::Listener::of(this, &FetchGoodIndexHelp::onGoodDown));
    setHint("handsIndex2", false);
    API::eventListener().send(GameType::PROGRESS_STEP);
    if (m_endHandler) {
        m_endHandler->excute();
        m_endHandler->dispose();
    } else if (auto* clip = dynamic_cast<rt::MovieClip*>(m_targetMC->parent())) {
        clip->play();
    }
}

void FetchGoodIndexHelp::showHints(bool carrying) {
    setHint("handsIndex1", !carrying);
    setHint("handsIndex2", carrying);
}

void FetchGoodIndexHelp::setHint(const std::string& name, bool visible) {
    auto clip = m_stepMC.lock();
    if (!clip) return;
    if (auto* hint = clip->getChildByName(name)) hint->setVisible(visible);
}

} // namespace game
