/*
 * Turns on the hand cursor before the base class arms the cut, and finds points by number.
 */
#include "cooking/cut/CircleCut.h"

#include "cooking/cut/CutPoint.h"

#include <string>

namespace game::cooking {

void CircleCut::onConstruct() {
    setButtonMode(true);
    OldBaseCut::onConstruct();
}

CutPoint* CircleCut::point(int number) const { return getChildByNameAs<CutPoint>("point_" + std::to_string(number)); }

} // namespace game::cooking
