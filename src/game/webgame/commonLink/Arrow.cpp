#include "webgame/commonLink/Arrow.h"

namespace game {

void Arrow::onConstruct() {
    // The art's own set-up belongs to its first frame, so it holds again whenever the clip comes back to it.
    setFrameScript(0, [this] {
        setButtonMode(true);
        setAlpha(0);
    });
}

} // namespace game
