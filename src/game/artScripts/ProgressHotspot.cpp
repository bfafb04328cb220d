/*
 * Sets the hotspot's pointer behaviour and transparency from its first frame's script.
 */
#include "artScripts/ProgressHotspot.h"

namespace game {

void ProgressHotspot::onConstruct() {
    setFrameScript(0, [this] {
        setButtonMode(true);
        setUseHandCursor(true);
        setAlpha(0);
    });
}

} // namespace game
