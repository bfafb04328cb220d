/*
 * Turns a tap into a SHOW_MENU message carrying the number 2, which MenuShow matches against its
 * own pause panel number.
 */
#include "webgame/commonLink/PauseBtn.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/events/MouseEvent.h"

namespace game {

void PauseBtn::onConstruct() {
    setButtonMode(true);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &PauseBtn::onClick));
}

void PauseBtn::onClick(rt::MouseEvent&) { API::eventListener().send(GameType::SHOW_MENU, PAUSE_PANEL); }

} // namespace game
