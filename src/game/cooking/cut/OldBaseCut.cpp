/*
 * Runs the stroke gesture: structInit counts the points, prepares the line and reaches arm, which
 * waits for a press on the stage. A press opens a stroke that draws the pointer's moves and
 * listens for it leaving points; a release closes the stroke but keeps _step, the progress shared
 * between strokes. Passing the last point leads to over, which unwinds through cleanUp, announces
 * the cut and lets the parent clip play. Leaving the stage also ends in cleanUp, after which
 * structInit must run again before the tool reacts.
 */
#include "cooking/cut/OldBaseCut.h"

#include "cooking/cut/CutPoint.h"

#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/run/Runtime.h"

#include <string>

namespace game::cooking {

namespace {
const std::string kPointPrefix = "point_";

rt::Stage& theStage() { return rt::Runtime::current()->stage(); }
} // namespace

void OldBaseCut::onConstruct() { structInit(); }

void OldBaseCut::structInit() {
    stopParentClip();
    // Counting restarts from zero, so arming again does not add the same points twice.
    m_pointNum = 0;
    for (const auto& child : children())
        if (dynamic_cast<CutPoint*>(child.get())) ++m_pointNum;
    if (!m_line) {
        // A drawn stroke over a point would otherwise take the pointer's hits, and the point would never see the
        // pointer leave it when a stroke passes over its own trail.
        m_line = rt::make<rt::Sprite>();
        m_line->setName("line");
        m_line->setMouseEnabled(false);
        m_line->setMouseChildren(false);
        addChild(m_line);
    }
    m_line->graphics().clear();
    if (stage())
        arm();
    else
        addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &OldBaseCut::onAddedToStage));
}

void OldBaseCut::onAddedToStage(rt::Event&) { arm(); }

void OldBaseCut::arm() {
    // Makes the wait for the stage one-shot; when structInit calls this directly there was no need
    // to wait.
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &OldBaseCut::onAddedToStage));
    theStage().addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &OldBaseCut::onStagePress));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &OldBaseCut::onRemovedFromStage));
}

void OldBaseCut::listenToPoints(bool listen) {
    auto handler = rt::Listener::of(this, &OldBaseCut::onPointOut);
    for (uint32_t i = 0; i < m_pointNum; ++i) {
        // Looks points up by number, so a count of 3 means point_0 to point_2; a gap in the
        // numbering would leave a step that cannot be passed.
        rt::DisplayObject* point = getChildByName(kPointPrefix + std::to_string(i));
        if (!point) continue;
        if (listen)
            point->addEventListener(rt::MouseEvent::MOUSE_OUT, handler);
        else
            point->removeEventListener(rt::MouseEvent::MOUSE_OUT, handler);
    }
}

void OldBaseCut::onStagePress(rt::MouseEvent& event) {
    if (!stage()) return;
    rt::Stage& stage = theStage();
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &OldBaseCut::onStageRelease));
    listenToPoints(true);
    // Stage coordinates become the line's own, so the stroke stays under the pointer wherever the
    // tool is placed.
    rt::Point pen = m_line->globalToLocal({event.stageX, event.stageY});
    m_line->graphics().lineStyle(3, 0xFFFFFF);
    m_line->graphics().moveTo(pen.x, pen.y);
    stage.addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener::of(this, &OldBaseCut::onStageMove));
    playCutSound();
}

void OldBaseCut::onStageMove(rt::MouseEvent& event) {
    rt::Point to = m_line->globalToLocal({event.stageX, event.stageY});
    m_line->graphics().lineTo(to.x, to.y);
}

void OldBaseCut::endStroke() {
    rt::Stage& stage = theStage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &OldBaseCut::onStageRelease));
    listenToPoints(false);
    stage.removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener::of(this, &OldBaseCut::onStageMove));
    m_line->graphics().clear();
}

void OldBaseCut::onStageRelease(rt::MouseEvent&) {
    // The points passed so far stay passed: the next stroke goes on from there.
    endStroke();
    // Keeps the channel; the next press starts the sound again.
    stopCutSound(false);
}

void OldBaseCut::onPointOut(rt::MouseEvent& event) {
    auto* point = event.currentTargetAs<rt::DisplayObject>();
    if (!point || point->name().rfind(kPointPrefix, 0) != 0) return;
    int number = rt::Value(point->name().substr(kPointPrefix.size())).toInt32();
    // With three points _step runs 0, 1, 2, 3: leaving point_1 while _step is 0 changes nothing,
    // leaving point_0 makes it 1, and leaving point_2 last makes it 3 and ends the cut.
    if (number < 0 || static_cast<uint32_t>(number) != _step) return;
    _step = static_cast<uint32_t>(number) + 1;
    if (_step == m_pointNum) over();
}

void OldBaseCut::over() {
    // NOTE: listeners of the events below may take the tool off its clip; keep it alive to the end.
    auto protect = self();
    // Comes before the announcement, so a listener that calls structInit again keeps its new
    // subscriptions and starts from step 0.
    cleanUp();
    announceCut();
    playParentClip();
}

void OldBaseCut::onRemovedFromStage(rt::Event&) { cleanUp(); }

void OldBaseCut::cleanUp() {
    _step = 0;
    endStroke();
    cancelParentStop();
    theStage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &OldBaseCut::onStagePress));
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &OldBaseCut::onAddedToStage));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &OldBaseCut::onRemovedFromStage));
    stopCutSound(true);
}

} // namespace game::cooking
