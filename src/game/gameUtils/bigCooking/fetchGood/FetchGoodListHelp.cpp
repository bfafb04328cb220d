/*
 * Carries goods of a group to a bowl one at a time and records where they land. setData arms the
 * goods; a press remembers the good's place and depth, raises it and starts the drag, and the
 * release on the stage goes to place or putBack. The saved place, the depth and m_currentMC
 * describe the one good in hand, while m_totalIndex counts down across the group. Handlers and
 * events run inside the release, after the placement is recorded.
 */
#include "gameUtils/bigCooking/fetchGood/FetchGoodListHelp.h"

#include "cooking/DragManager.h"
#include "webgame/DataVo.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/OnlyId.h"

#include "runtime/core/Trace.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace {

std::string pointText(rt::Point p) {
    return "(x=" + rt::Value::numberToText(p.x) + ", y=" + rt::Value::numberToText(p.y) + ")";
}

} // namespace

void FetchGoodListHelp::midChangeFun(std::function<void()> fn) { midHandler(HandlerAction::make(std::move(fn))); }

void FetchGoodListHelp::completeFun(std::function<void()> fn) { completeHandler(HandlerAction::make(std::move(fn))); }

void FetchGoodListHelp::setData(rt::DisplayObjectContainer& container, std::vector<std::string> goodList,
                                rt::DisplayObject& bowl) {
    m_container = container.self<rt::DisplayObjectContainer>();
    m_goodList = std::move(goodList);
    m_bowlMC = bowl.self();
    for (const auto& name : m_goodList) {
        auto& good = artChild<rt::Sprite>(container, name);
        good.setButtonMode(true);
        good.setMouseChildren(false);
        m_eventMap.addListener(&good, rt::MouseEvent::MOUSE_DOWN,
                               rt::Listener::of(this, &FetchGoodListHelp::onGoodDown));
    }
    // Counts names, so the group is complete after as many placements as the list has entries.
    m_totalIndex = static_cast<int>(m_goodList.size());
}

void FetchGoodListHelp::onGoodDown(rt::MouseEvent& event) {
    auto* good = event.currentTargetAs<rt::Sprite>();
    if (!good) return;
    rt::DisplayObjectContainer* parent = good->parent();
    m_preX = good->x();
    m_preY = good->y();
    // Read before the good is raised to the front, since putBack needs the original depth.
    m_childIndex = parent->getChildIndex(good);
    parent->setChildIndex(good, parent->numChildren() - 1);
    DragManager::startDrag(*good);
    m_currentMC = good->self<rt::Sprite>();
    // Listens on the stage, so the release is caught even when the pointer is not over the good.
    m_eventMap.addListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                           rt::Listener::of(this, &FetchGoodListHelp::onStageUp));
}

void FetchGoodListHelp::onStageUp(rt::MouseEvent&) {
    // NOTE: the handlers may dispose of this helper and its owner may drop it; keep it alive to the end.
    auto protector = shared_from_this();
    m_eventMap.removeListener(&rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                              rt::Listener::of(this, &FetchGoodListHelp::onStageUp));
    // Moving the pointer out empties m_currentMC, so a further release finds nothing to place.
    auto good = std::move(m_currentMC);
    if (!good) return;
    rt::Point stagePoint = good->localToGlobal({0, 0});
    DragManager::stopDrag();
    // The origin decides, not the good's outline: a good lying half over the rim with its origin outside goes back.
    if (m_bowlMC->hitTestPoint(stagePoint.x, stagePoint.y, rt::HitMode::Shape))
        place(*good, stagePoint);
    else
        putBack(*good);
}

void FetchGoodListHelp::place(rt::Sprite& good, rt::Point stagePoint) {
    // A placed good can no longer be lifted, so it is not counted down twice.
    m_eventMap.removeListener(&good, rt::MouseEvent::MOUSE_DOWN,
                              rt::Listener::of(this, &FetchGoodListHelp::onGoodDown));
    // Stored relative to the bowl, so the record does not depend on where the bowl stands on the
    // stage.
    rt::Point pt = m_bowlMC->globalToLocal(stagePoint);
    m_container->setChildIndex(&good, m_container->numChildren() - 1);
    PosVo pos;
    pos.name = good.name();
    pos.pt = pt;
    pos.clzName = good.typeName();
    pos.scaleX = good.scaleX();
    pos.scaleY = good.scaleY();
    pos.rotation = good.rotation();
    pos.ctf = good.colorTransform();
    pos.filter = good.filters();
    pos.index = OnlyId::getOnlyId();
    DataVo::setPosData(pos.name, pos);
    rt::trace("lay: " + pos.name + " " + pos.clzName + " " + pointText(pt));
    // A handler that disposes of this helper ends its subscriptions but not this call: CHANGE and
    // the countdown still follow.
    if (m_midHandler) m_midHandler->excute();
    rt::Event change(rt::Event::CHANGE);
    dispatchEvent(change);
    // Counts down after CHANGE, so a listener reading totalIndex still includes the good just
    // placed. In a group of 3 the first CHANGE sees 3, and the third placement brings the count to
    // 0 and goes on to the completion.
    if (--m_totalIndex > 0) return;
    if (m_endHandler) m_endHandler->excute();
    rt::Event complete(rt::Event::COMPLETE);
    dispatchEvent(complete);
}

void FetchGoodListHelp::putBack(rt::Sprite& good) {
    good.setX(m_preX);
    good.setY(m_preY);
    // Restores the depth as well, or a good that missed would stay in front of its neighbours.
    if (auto* parent = good.parent()) parent->setChildIndex(&good, m_childIndex);
}

void FetchGoodListHelp::dispose() { m_eventMap.removeAllListener(); }

} // namespace game
