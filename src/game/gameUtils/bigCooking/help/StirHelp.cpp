#include "gameUtils/bigCooking/help/StirHelp.h"

#include "cooking/DragManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/interfaces/IChildProgressBar.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/FrameUtils.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/input/Mouse.h"
#include "runtime/input/PointerInput.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <cmath>

namespace game {

void StirHelp::setData(rt::MovieClip& clip, rt::Rectangle freeRect, rt::Rectangle rect, const std::string& pbName,
                       std::function<void()> callback, int total, bool withMusic, const std::string& handName) {
    m_container = clip.self<rt::MovieClip>();
    m_freeRect = freeRect;
    m_rect = rect;
    m_callback = std::move(callback);
    // The bar is held through the display object that it is.
    auto& bar = artChild<IChildProgressBar>(clip, pbName);
    m_pb = std::shared_ptr<IChildProgressBar>(dynamic_cast<rt::DisplayObject&>(bar).self(), &bar);
    m_handMC = artChild<rt::MovieClip>(clip, handName).self<rt::MovieClip>();
    auto* bind = clip.getChildByNameAs<rt::MovieClip>("bindMC");
    m_bindMC = bind ? bind->self<rt::MovieClip>() : nullptr;
    clip.stop();
    m_withMusic = withMusic;
    rt::Mouse::hide();
    m_pb->init();
    m_pb->setTotal(total);
    // init only empties the fill: a bar that an earlier stir filled would still read full and end this stir at
    // its first tick, so the count starts again too.
    m_pb->setCurrentValue(0);
    if (m_bindMC) m_bindMC->gotoAndStop(1);
    // The hand stands still until the pointer has been seen in the free rectangle.
    m_initX = m_handMC->x();
    m_initY = m_handMC->y();
    m_travelled = 0;
    m_eventMap.addListener(&clip, rt::Event::ENTER_FRAME, rt::Listener::of(this, &StirHelp::onEnterFrame));
}

void StirHelp::setLabelData(rt::MovieClip& clip, const std::string& label, rt::Rectangle freeRect, rt::Rectangle rect,
                            const std::string& pbName, std::function<void()> callback, int total, bool withMusic,
                            const std::string& handName) {
    auto self = std::static_pointer_cast<StirHelp>(shared_from_this());
    std::weak_ptr<rt::MovieClip> weakClip = clip.self<rt::MovieClip>();
    FrameUtils::frameHandler(clip, label, HandlerAction::make([=] {
                                 if (auto target = weakClip.lock())
                                     self->setData(*target, freeRect, rect, pbName, callback, total, withMusic,
                                                   handName);
                             }));
}

void StirHelp::onEnterFrame(rt::Event&) {
    // NOTE: a full bar disposes of this helper and the callback may drop whoever keeps it; keep it to the end.
    auto protector = shared_from_this();
    auto clip = m_container.lock();
    if (!clip) return;
    rt::Point p = clip->globalToLocal(rt::Runtime::current()->pointer().position());
    // Both rectangles are in the clip's own coordinates. The stirring one is tested first and wins
    // where they overlap; a pointer outside both leaves the mode as it was.
    if (m_rect.contains(p.x, p.y)) {
        if (!m_isIn) enterStirring();
    } else if (m_freeRect.contains(p.x, p.y)) {
        if (m_isIn) enterFree();
    } else {
        rt::trace("在另外的地方了喽");
    }
    if (m_isIn)
        moveCheck();
    else
        mixOff();
}

void StirHelp::enterStirring() {
    m_handMC->gotoAndPlay(1);
    m_isIn = true;
    // The drag is restarted because its bounds change from one rectangle to the other.
    DragManager::stopDrag();
    DragManager::startDrag(*m_handMC, true, m_rect);
}

void StirHelp::enterFree() {
    m_handMC->gotoAndStop(1);
    m_isIn = false;
    DragManager::stopDrag();
    DragManager::startDrag(*m_handMC, true, m_freeRect);
}

void StirHelp::moveCheck() {
    double x = m_handMC->x(), y = m_handMC->y();
    // The path travelled counts, not the speed: a slow circle fills the bar as surely as a quick one, by one
    // stroke per FIRE_DIS travelled and at most one per tick; a hand held still after a stroke makes no more.
    m_travelled += std::hypot(x - m_initX, y - m_initY);
    if (m_travelled >= FIRE_DIS) {
        m_travelled = std::min(m_travelled - FIRE_DIS, FIRE_DIS / 2);
        m_pb->setCurrentValue(m_pb->currentValue() + 1);
        mixOn();
        if (m_bindMC) m_bindMC->nextFrame();
    }
    if (m_pb->currentValue() == m_pb->total()) {
        dispose();
        auto clip = m_container.lock();
        if (m_callback)
            m_callback();
        else if (clip)
            clip->play();
        return;
    }
    m_initX = x;
    m_initY = y;
}

void StirHelp::mixOn() {
    if (!m_withMusic) return;
    MusicController& music = MusicController::getInstance();
    // Starts the sound only when it is not active, so ticks in a row do not stack it; the resume
    // then undoes a pause made by mixOff.
    if (!music.isActive(MusicNameDefined::MIX_MUSIC)) music.playSound(MusicNameDefined::MIX_MUSIC, 3);
    music.resume(MusicNameDefined::MIX_MUSIC);
}

void StirHelp::mixOff() {
    if (m_withMusic) MusicController::getInstance().pause(MusicNameDefined::MIX_MUSIC);
}

void StirHelp::dispose() {
    rt::Mouse::show();
    // The hand is null if setData has not run, as when setLabelData still waits for its label.
    if (m_handMC) m_handMC->stopDrag();
    m_eventMap.removeAllListener();
    MusicController::getInstance().stopSound(MusicNameDefined::MIX_MUSIC);
}

} // namespace game
