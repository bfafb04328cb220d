/*
 * Turns a tap into a MORE_GAME message on the shared bus, so the button needs no reference to
 * whatever opens the screen.
 */
#include "webgame/commonLink/BtnMoreGame.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"

#include "runtime/events/MouseEvent.h"

namespace game {

void BtnMoreGame::onConstruct() {
    setButtonMode(true);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &BtnMoreGame::onClick));
}

void BtnMoreGame::onClick(rt::MouseEvent&) { API::eventListener().send(GameType::MORE_GAME); }

} // namespace game
