/*
 * Turns a downward pointer stroke on the strip into a cut. A press records the start and adds the
 * stroke listeners, moves fill the arrow, and a release or leaving the strip ends the stroke,
 * which either cuts or resets the arrow. After a cut the press listener is gone, so nothing more
 * happens until structInit adds it again.
 */
#include "cooking/cut/ArrowCut.h"

#include "webgame/utils/ArtChild.h"

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>
#include <utility>

namespace game::cooking {

void ArrowCut::onConstruct() { structInit(); }

rt::Sprite& ArrowCut::mc() const { return artChild<rt::Sprite>(*this, "mc"); }

rt::MovieClip* ArrowCut::amc() const { return getChildByNameAs<rt::MovieClip>("amc"); }

double ArrowCut::pointerY(const rt::MouseEvent& event) const {
    // Working in the strip's own coordinates keeps the stroke length independent of how the tool
    // is scaled or placed on the stage.
    return mc().globalToLocal({event.stageX, event.stageY}).y;
}

void ArrowCut::structInit() {
    m_pos = m_startPos = {0, 0};
    setButtonMode(true);
    gotoAndStop(1);
    stopParentClip();
    mc().addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &ArrowCut::onPress));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &ArrowCut::onRemovedFromStage));
    mc().graphics().clear();
}

void ArrowCut::listenToStroke(bool listen) {
    rt::Sprite& strip = mc();
    // One table serves both adding and removing, so the two cannot drift apart.
    const std::pair<const char*, rt::Listener> handlers[] = {
        {rt::MouseEvent::MOUSE_MOVE, rt::Listener::of(this, &ArrowCut::onMove)},
        {rt::MouseEvent::MOUSE_OUT, rt::Listener::of(this, &ArrowCut::onStrokeEnd)},
        {rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &ArrowCut::onStrokeEnd)},
    };
    for (const auto& [type, handler] : handlers) {
        if (listen)
            strip.addEventListener(type, handler);
        else
            strip.removeEventListener(type, handler);
    }
}

void ArrowCut::onPress(rt::MouseEvent& event) {
    // Both points start at the press, so the first move draws from there and the length is
    // measured from there.
    m_pos = m_startPos = {0, pointerY(event)};
    listenToStroke(true);
}

void ArrowCut::onMove(rt::MouseEvent& event) {
    double y = pointerY(event);
    // The stroke is drawn invisibly: the strip keeps its look, the drawing only records the path.
    rt::Graphics& drawing = mc().graphics();
    drawing.lineStyle(3, 0xFF0000, 0);
    drawing.moveTo(0, m_pos.y);
    drawing.lineTo(0, y);
    m_pos = {0, y};
    // gotoAndStop keeps the frame within the arrow's frames.
    gotoAndStop(std::floor(ARROW_FRAMES * y / STRIP_HEIGHT));
}

void ArrowCut::onStrokeEnd(rt::MouseEvent& event) {
    listenToStroke(false);
    // Only the net descent counts: from 10 to 100 is exactly 90 and resets the arrow, to 101 cuts,
    // and going down and back up does not cut.
    if (pointerY(event) - m_startPos.y > STROKE_LENGTH)
        cut();
    else
        gotoAndStop(1);
    mc().graphics().clear();
}

void ArrowCut::cut() {
    // NOTE: listeners of the events below may take the tool off its clip; keep it alive to the end.
    auto protect = self();
    playCutSound();
    // Without its press listener the strip cannot begin a second stroke.
    mc().removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &ArrowCut::onPress));
    if (rt::MovieClip* animation = amc())
        animation->play();
    else
        playParentClip();
    announceCut();
}

void ArrowCut::onRemovedFromStage(rt::Event&) {
    cancelParentStop();
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &ArrowCut::onRemovedFromStage));
    rt::Sprite* strip = getChildByNameAs<rt::Sprite>("mc");
    // This check must stay ahead of listenToStroke, which reaches for the strip through mc().
    if (!strip) return;
    strip->graphics().clear();
    strip->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &ArrowCut::onPress));
    listenToStroke(false);
}

} // namespace game::cooking
