#include "webgame/commonLink/stageCut/CircleCut.h"

namespace game {

void CircleCut::onConstruct() {
    // The art's own set-up belongs to its first frame, so it holds again whenever the clip comes back to it.
    setFrameScript(0, [this] { setAlpha(0); });
}

} // namespace game
