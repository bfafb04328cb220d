#include "cooking/MouseOverHelp.h"

#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Value.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Event.h"
#include "runtime/input/Mouse.h"

namespace game {

void MouseOverHelp::setFireTotal(double total) { m_fireTotal = rt::Value::numberToInt32(total); }

void MouseOverHelp::setBindChangeFun(std::function<void()> fn) {
    setBindChangeHandler(HandlerAction::make(std::move(fn)));
}

void MouseOverHelp::setCompleteFun(std::function<void()> fn) { setCompleteHandler(HandlerAction::make(std::move(fn))); }

void MouseOverHelp::setData(rt::DisplayObjectContainer& container, const std::string& targetName,
                            const std::string& handName) {
    setDataByMC(container, artChild<rt::DisplayObject>(container, targetName),
                artChild<rt::Sprite>(container, handName));
}

void MouseOverHelp::setDataByMC(rt::DisplayObject& container, rt::DisplayObject& target, rt::Sprite& hand) {
    m_container = container.self();
    m_bowlMC = target.self();
    m_hansMC = hand.self<rt::Sprite>();
    start();
}

void MouseOverHelp::start() {
    // The hand must not hide the target from the pointer while it rubs over it.
    m_hansMC->setMouseEnabled(false);
    m_hansMC->setMouseChildren(false);
    m_hansMC->startDrag(true);
    rt::Mouse::hide();
    m_eventMap.addListener(m_container.get(), rt::Event::ENTER_FRAME,
                           rt::Listener::of(this, &MouseOverHelp::onEnterFrame));
}

void MouseOverHelp::onEnterFrame(rt::Event&) {
    // NOTE: the handlers may dispose of this helper and its owner may drop it; keep it alive to the end.
    auto protector = shared_from_this();
    rt::Point stagePoint = m_hansMC->localToGlobal({0, 0});
    double x = m_hansMC->x(), y = m_hansMC->y();
    if (m_bowlMC->hitTestPoint(stagePoint.x, stagePoint.y, rt::HitMode::Shape)) {
        double dx = x - m_preX, dy = y - m_preY;
        // The first tick over the target only sets the starting point: a jump onto it is no stroke.
        if (m_preFire && dx * dx + dy * dy >= m_fireDistance * m_fireDistance) countStroke();
        m_preFire = true;
    } else {
        m_preFire = false;
    }
    m_preX = x;
    m_preY = y;
}

void MouseOverHelp::countStroke() {
    if (m_midChangeHandler) m_midChangeHandler->excute();
    rt::Event change(rt::Event::CHANGE);
    dispatchEvent(change);
    ++m_fireIndex;
    // An equality, so a total of 0 or less is never reached and completion happens at most once.
    if (m_fireIndex != m_fireTotal) return;
    m_hansMC->stopDrag();
    rt::Mouse::show();
    if (m_completeHandler) m_completeHandler->excute();
    rt::Event complete(rt::Event::COMPLETE);
    dispatchEvent(complete);
}

void MouseOverHelp::dispose() {
    rt::Mouse::show();
    m_eventMap.removeAllListener();
}

} // namespace game
