#pragma once

#include "webgame/handler/HandlerAction.h"

#include "runtime/core/WhileAlive.h"
#include "runtime/geom/Rectangle.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class MovieClip;
}

namespace game {

class FindThingsHelp;

// What the cooking steps share about their scene on the main clip: the step clip "stepMC", the three cupboard
// doors, the good-job ending, and actions that reach a step only while it still exists (frame hooks, timeouts
// and tweens outlive the step that made them).
namespace stepScene {

// The cupboard doors of the main clip and the sound that each plays when tapped.
inline constexpr const char* DOORS[] = {"door_1", "door_2", "door_3"};
inline constexpr const char* DOOR_SOUND = "doorMusic";

// The main clip's step clip "stepMC".
std::shared_ptr<rt::MovieClip> stepClip(rt::MovieClip& main);
// Shuts the cupboard doors: each door of the main clip that the frame has goes to frame 1 and stops.
void shutDoors(rt::MovieClip& main);
// Names the three doors, each with the door sound, to a cupboard search.
void setDoors(FindThingsHelp& help);
// The rectangle between a top-left and a bottom-right corner (the scenes give their areas so).
constexpr rt::Rectangle corners(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
}
// Asks for the good-job panel (SHOW_MENU with 1), whose next button moves on to the next step.
void showGoodJob();

// A frame-hook action that runs the member function while the owner exists.
template <class T> std::shared_ptr<IHandlerAction> action(T& owner, void (T::*fn)()) {
    return HandlerAction::make(rt::whileAlive(owner, fn));
}

} // namespace stepScene

} // namespace game
