/*
 * Input is switched off when the first frame's script runs, not at construction.
 */
#include "artScripts/MaskRect.h"

namespace game {

void MaskRect::onConstruct() {
    setFrameScript(0, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
        setUseHandCursor(false);
    });
}

} // namespace game
