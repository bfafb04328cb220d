/*
 * Runs a pick-up-and-rub interaction. setData stores the clips and waits for a click on the good;
 * the click starts the drag and hands all three clips to a MouseOverHelp, whose two callbacks step
 * the frames and then finish. A set m_help marks a rubbing under way, so onRubDone and dispose
 * both clear it.
 */
#include "steps/help/Step16Help.h"

#include "cooking/MouseOverHelp.h"
#include "steps/StepScene.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <stdexcept>

namespace game {

void Step16Help::setData(std::shared_ptr<rt::MovieClip> bowl, std::shared_ptr<rt::MovieClip> good,
                         std::function<void()> callback) {
    m_bowl = std::move(bowl);
    m_good = std::move(good);
    m_callback = std::move(callback);
    auto& movieMC = artChild<rt::MovieClip>(*m_bowl, "movieMC");
    m_movieMC = movieMC.self<rt::MovieClip>();
    animation().gotoAndStop(1);
    m_good->gotoAndStop(1);
    m_good->setMouseChildren(false);
    m_good->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &Step16Help::onGoodClick));
    setHint(true);
}

// Looks the clip up afresh on each call and throws when movieMC is empty or its first child is no
// MovieClip. As setData calls it before adding the click listener, unsuitable art fails at set-up.
rt::MovieClip& Step16Help::animation() const {
    auto* first = dynamic_cast<rt::MovieClip*>(m_movieMC->numChildren() > 0 ? m_movieMC->getChildAt(0) : nullptr);
    if (!first) throw std::runtime_error("art: the bowl's movieMC has no animation clip");
    return *first;
}

void Step16Help::setHint(bool visible) const {
    auto* parent = m_good->parent();
    if (auto* hint = parent ? parent->getChildByName("handIndex1") : nullptr) hint->setVisible(visible);
}

void Step16Help::onGoodClick(rt::Event& event) {
    // One pick-up: the good follows the pointer from now on and takes no further taps.
    m_good->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &Step16Help::onGoodClick));
    setHint(false);
    m_good->startDrag(true);
    auto* parent = m_good->parent();
    if (auto* shadow = parent ? parent->getChildByName(m_good->name() + "_shadow") : nullptr) shadow->setVisible(false);
    m_help = rt::make<MouseOverHelp>();
    // A good of 5 frames asks for 5 strokes, though from frame 1 it reaches its last frame after
    // 4.
    m_help->setFireTotal(m_good->totalFrames());
    m_help->setBindChangeFun(rt::whileAlive(*this, &Step16Help::onStroke));
    m_help->setCompleteFun(rt::whileAlive(*this, &Step16Help::onRubDone));
    m_help->setDataByMC(*m_bowl, *m_movieMC, *m_good);
}

// A frame beyond the last stays on the last.
void Step16Help::onStroke() {
    animation().nextFrame();
    m_good->nextFrame();
}

void Step16Help::onRubDone() {
    m_help->dispose();
    m_help.reset();
    m_good->setVisible(false);
    m_good->setX(0);
    m_good->setY(0);
    // Runs last, with m_help already cleared, so a dispose from inside the callback finds no
    // rubbing to end.
    if (m_callback) m_callback();
}

void Step16Help::dispose() {
    // Before setData there is no good, and nothing to undo.
    if (!m_good) return;
    m_good->removeEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &Step16Help::onGoodClick));
    if (!m_help) return;
    // Let go during the rubbing: the good stops following the pointer where it is.
    m_help->dispose();
    m_help.reset();
    m_good->stopDrag();
}

} // namespace game
