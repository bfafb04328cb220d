#pragma once

#include "runtime/display/MovieClip.h"

namespace game::cooking {

// A point of a cut through points: the art places these as children "point_0", "point_1", … of an OldBaseCut, in
// the order in which the pointer must leave them. The class only marks them, so the tool can count its points.
class CutPoint : public rt::MovieClip {};

} // namespace game::cooking
