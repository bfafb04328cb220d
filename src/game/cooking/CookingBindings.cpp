/*
 * Registers the cutting classes under the symbol names the art uses; CircleCut supplies its own
 * name, so its binding follows that constant.
 */
#include "cooking/CookingBindings.h"

#include "cooking/cut/ArrowCut.h"
#include "cooking/cut/CircleCut.h"
#include "cooking/cut/CutPoint.h"
#include "cooking/cut/OldBaseCut.h"

#include "runtime/library/ClassRegistry.h"

namespace game::cooking {

void bindCookingClasses(rt::ClassRegistry& registry) {
    registry.bind<ArrowCut>("ArrowCut");
    registry.bind<OldBaseCut>("OldBaseCut");
    registry.bind<CircleCut>(CircleCut::SYMBOL);
    registry.bind<CutPoint>("CutPoint");
}

} // namespace game::cooking
