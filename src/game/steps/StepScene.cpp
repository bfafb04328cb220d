/*
 * Stateless helpers for the steps' shared scene. Shutting the doors and naming them to a search
 * both walk the one DOORS list, so a door added there is covered by both; the panel is requested
 * over the event bus.
 */
#include "steps/StepScene.h"

#include "gameUtils/bigCooking/help/FindThingsHelp.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/display/MovieClip.h"

namespace game::stepScene {

std::shared_ptr<rt::MovieClip> stepClip(rt::MovieClip& main) {
    return artChild<rt::MovieClip>(main, "stepMC").self<rt::MovieClip>();
}

void shutDoors(rt::MovieClip& main) {
    for (const char* name : DOORS)
        if (auto* door = main.getChildByNameAs<rt::MovieClip>(name)) door->gotoAndStop(1);
}

void setDoors(FindThingsHelp& help) {
    for (const char* name : DOORS)
        help.setDoor(name, DOOR_SOUND);
}

void showGoodJob() { API::eventListener().send(GameType::SHOW_MENU, 1); }

} // namespace game::stepScene
