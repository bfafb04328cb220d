/*
 * Plays a clip once: setInit starts it and listens to its frames, and the listener stops it and
 * unsubscribes at the end.
 */
#include "gameUtils/bigCooking/help/IndexBoxHelp.h"

#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

namespace game {

void IndexBoxHelp::setInit(rt::MovieClip& box, int frame, const std::string& innerName) {
    m_box = box.self<rt::MovieClip>();
    artChild<rt::MovieClip>(box, innerName).gotoAndStop(frame);
    box.gotoAndPlay(1);
    m_eventMap.addListener(&box, rt::Event::ENTER_FRAME, rt::Listener::of(this, &IndexBoxHelp::onEnterFrame));
}

void IndexBoxHelp::onEnterFrame(rt::Event&) {
    // A box with a single frame meets this at its first tick.
    if (m_box->currentFrame() != m_box->totalFrames()) return;
    m_box->stop();
    m_eventMap.removeAllListener();
}

} // namespace game
