#pragma once

#include "cooking/cut/OldBaseCut.h"

namespace game::cooking {

class CutPoint;

// The cut through three points that the cutting scenes use: the art gives it the children "lineMC", "point_0",
// "point_1" and "point_2", and it shows the hand cursor. (Not the stage-cut clip of the same name in the shell.)
class CircleCut : public OldBaseCut {
public:
    // The art symbol this class is bound to; the shell's stage-cut clip holds the plain name.
    static constexpr const char* SYMBOL = "cooking.cut.CircleCut";

    // Shows the hand cursor, then arms as every cut through points does.
    void onConstruct() override;

    // The art's line clip, or null.
    rt::DisplayObject* lineMC() const { return getChildByName("lineMC"); }
    // The three points, or null where the art lacks one.
    CutPoint* point_0() const { return point(0); }
    CutPoint* point_1() const { return point(1); }
    CutPoint* point_2() const { return point(2); }

private:
    CutPoint* point(int number) const;
};

} // namespace game::cooking
