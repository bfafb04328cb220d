/*
 * Runs a cutting clip through frame scripts, one cut at a time. A tool frame halts the clip,
 * listens for the tool's cut and hands the knife to the pointer; the cut event ends that listening
 * and lets the knife go. The last frame puts the knife away and passes control to the end handler,
 * or back to the clip.
 */
#include "cooking/RowCutUtils.h"

#include "cooking/cut/ArrowCut.h"
#include "cooking/cut/CutTool.h"
#include "cooking/cut/IGoodCut.h"

#include "webgame/handler/IHandlerAction.h"

#include "runtime/core/WhileAlive.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

namespace game::cooking {

void RowCutUtils::setData(std::shared_ptr<rt::MovieClip> stepMC, std::shared_ptr<IHandlerAction> handlerAction) {
    m_stepMC = std::move(stepMC);
    m_handlerAction = std::move(handlerAction);
    int frames = m_stepMC->totalFrames();
    // Script indexes start at 0: a clip of 10 frames gets tool scripts at 0 to 7, none at 8 and
    // the end script at 9. With two frames or fewer the loop does not run.
    for (int index = 0; index <= frames - 3; ++index)
        m_stepMC->setFrameScript(index, rt::whileAlive(*this, &RowCutUtils::runMid));
    m_stepMC->setFrameScript(frames - 1, rt::whileAlive(*this, &RowCutUtils::runEnd));
}

rt::Sprite* RowCutUtils::knife() const { return m_stepMC->getChildByNameAs<rt::Sprite>("knif"); }

void RowCutUtils::stopKnife() {
    rt::Sprite* knif = knife();
    if (!knif) return;
    knif->stopDrag();
    knif->setMouseEnabled(false);
    knif->setMouseChildren(false);
}

void RowCutUtils::runMid() {
    IGoodCut* tool = nullptr;
    // Only the first child that is a cut tool is used; a frame without one plays straight on.
    for (const auto& child : m_stepMC->children())
        if ((tool = dynamic_cast<IGoodCut*>(child.get()))) break;
    if (!tool) return;
    m_stepMC->stop();
    rt::EventDispatcher& source = tool->eventSource();
    source.addEventListener(CutTool::CUT_DOWN, rt::Listener::of(this, &RowCutUtils::onCutDown));
    tool->structInit();
    if (dynamic_cast<ArrowCut*>(tool)) tool->cutWithMusic();
    if (rt::Sprite* knif = knife()) {
        // The knife must not catch the presses meant for the tool under it.
        knif->setMouseEnabled(false);
        knif->setMouseChildren(false);
        knif->startDrag(true);
    }
}

void RowCutUtils::onCutDown(rt::Event& event) {
    // The listener serves a single cut; runMid adds it again on the next tool frame.
    if (auto* source = event.currentTarget())
        source->removeEventListener(CutTool::CUT_DOWN, rt::Listener::of(this, &RowCutUtils::onCutDown));
    stopKnife();
}

void RowCutUtils::runEnd() {
    if (rt::Sprite* knif = knife()) {
        stopKnife();
        knif->setVisible(false);
    }
    m_stepMC->stop();
    if (!m_handlerAction) {
        m_stepMC->play();
        return;
    }
    // Released before it runs, so that the clip coming back to its last frame cannot run it a second time.
    auto handler = std::move(m_handlerAction);
    // The local pointer keeps the handler alive through both calls, although the member is already
    // empty.
    handler->excute();
    handler->dispose();
}

} // namespace game::cooking
