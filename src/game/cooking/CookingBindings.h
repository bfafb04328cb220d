#pragma once

namespace rt {
class ClassRegistry;
}

namespace game::cooking {

// Binds the cutting tools to their art symbols: "ArrowCut", "OldBaseCut", "CutPoint", and CircleCut::SYMBOL for
// the cut through three points (the plain name "CircleCut" is the shell's stage-cut clip). Call it on the art
// library's registry before the art is made.
void bindCookingClasses(rt::ClassRegistry& registry);

} // namespace game::cooking
