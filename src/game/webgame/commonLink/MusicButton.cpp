/*
 * Turns a tap into a switch of the shared sound controller, stores the outcome and redraws the
 * icon.
 */
#include "webgame/commonLink/MusicButton.h"

#include "webgame/common/MusicController.h"
#include "webgame/common/SoundSettings.h"

#include "runtime/events/MouseEvent.h"

namespace game {

void MusicButton::onConstruct() {
    setButtonMode(true);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &MusicButton::onClick));
    refresh();
}

void MusicButton::refresh() {
    if (auto* off = getChildByName("iconOff")) off->setVisible(!MusicController::getInstance().isRunning());
}

void MusicButton::onClick(rt::MouseEvent&) {
    MusicController& music = MusicController::getInstance();
    music.setIsRunning(!music.isRunning());
    // The controller may ignore the switch, so the store and the icon both read its state after
    // the call.
    SoundSettings::keep(music);
    refresh();
}

} // namespace game
