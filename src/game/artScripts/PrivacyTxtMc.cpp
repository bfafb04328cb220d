/*
 * The gate is looked up when the frame runs; without one, nothing happens.
 */
#include "artScripts/PrivacyTxtMc.h"

#include "BootUp.h"

namespace game {

void PrivacyTxtMc::onConstruct() {
    setFrameScript(0, [this] {
        if (BootUp* gate = BootUp::find()) gate->addConfigBtn(*this);
    });
}

} // namespace game
