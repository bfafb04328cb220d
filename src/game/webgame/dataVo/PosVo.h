#pragma once

#include "runtime/display/Filter.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Point.h"

#include <string>

namespace game {

// Where the player laid one ingredient, so that a later step can build it again.
struct PosVo {
    // The ingredient's instance name.
    std::string name;
    // Its position (in the coordinate space its writer documents).
    rt::Point pt;
    // The type name of its art symbol, from which a new instance is made.
    std::string clzName;
    double scaleX = 1;
    double scaleY = 1;
    // Rotation in degrees.
    double rotation = 0;
    rt::ColorTransform ctf;
    rt::FilterList filter;
    // The order of placement (a value of OnlyId).
    int index = 0;
};

} // namespace game
