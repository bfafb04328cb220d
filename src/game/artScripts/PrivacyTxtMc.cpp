#include "artScripts/PrivacyTxtMc.h"

#include "ShellServices.h"

namespace game {

void PrivacyTxtMc::onConstruct() {
    setFrameScript(0, [this] { ShellServices::current().addConfigBtn(*this); });
}

} // namespace game
