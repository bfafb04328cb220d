/*
 * Fills the registry that links art symbols to classes, the shell and cooking bindings first, then
 * the root and the single clips; a symbol has to be bound before the library makes its clip.
 */
#include "GameSetup.h"

#include "GameMain.h"
#include "Quillora.h"
#include "artScripts/MaskRect.h"
#include "artScripts/PrivacyTxtMc.h"
#include "artScripts/ProgressHotspot.h"
#include "cooking/CookingBindings.h"
#include "webgame/ShellBindings.h"

#include "runtime/library/ClassRegistry.h"

namespace game {

void GameSetup::registerClasses(rt::ClassRegistry& registry) {
    bindShellClasses(registry);
    cooking::bindCookingClasses(registry);
    registry.bind<GameMain>(ROOT_SYMBOL);
    registry.bind<MaskRect>("MaskRect");
    registry.bind<ProgressHotspot>("ProgressHotspot");
    registry.bind<PrivacyTxtMc>("privacyTxtMc");
    registry.bind<Quillora>(Quillora::SYMBOL);
}

} // namespace game
