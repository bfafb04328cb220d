#pragma once

#include "autoplay/StepPlayer.h"

#include "runtime/geom/Point.h"

#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class PointerInput;
} // namespace rt

namespace game {

// What the players read off the screen, and the moves they share: where a piece of art is, whether it shows,
// whether a clip waits at a label, and the tap and carry gestures.
class ArtView {
public:
    // How many frames a carried good takes from where it is picked up to where it is put down.
    static constexpr int CARRY_FRAMES = 12;
    // A rub: laps, points a lap, and the circle's radius as a share of the rubbed object's smaller side.
    static constexpr int RUB_LAPS = 4;
    static constexpr int RUB_POINTS_PER_LAP = 8;
    static constexpr double RUB_SPAN = 0.2;

    // The main clip's step clip "stepMC", or null.
    static rt::MovieClip* stepClip(const rt::MovieClip& main);
    // The named child clip, or null.
    static rt::MovieClip* clip(const rt::DisplayObjectContainer* parent, const std::string& name);
    // The middle of the object's drawn bounds, on the stage.
    static rt::Point centre(const rt::DisplayObject& object);
    // A point of the object, given in its own coordinates, on the stage.
    static rt::Point onStage(const rt::DisplayObject& object, rt::Point local);
    // Whether the object is on the stage and neither it nor an ancestor is hidden.
    static bool shown(const rt::DisplayObject& object);
    // Whether a press at the stage point would reach the object (it, or a child of it, is the topmost interactive
    // object there).
    static bool reaches(const rt::PointerInput& pointer, rt::Point at, const rt::DisplayObject& object);
    // Whether the clip stands still on the frame that carries the label.
    static bool waitsAt(const rt::MovieClip& clip, const std::string& label);

    // A tap on the middle of the object.
    static Play tap(rt::DisplayObject& object);
    // Picks the object up at its middle and carries it, pressed, to the point, where it is let go.
    static Play carry(rt::DisplayObject& object, rt::Point to, int frames = CARRY_FRAMES);
    // Round and round over the middle of the object without pressing, for what follows the pointer over it.
    static Play rub(const rt::DisplayObject& object);
};

} // namespace game
