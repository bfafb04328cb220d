/*
 * Fills a class registry with pairs of a C++ class and the symbol name it stands for, all in one
 * function that keeps no state of its own.
 */
#include "webgame/ShellBindings.h"

#include "webgame/commonLink/Arrow.h"
#include "webgame/commonLink/BoyBody.h"
#include "webgame/commonLink/BtnMoreGame.h"
#include "webgame/commonLink/FireChildProgressBar.h"
#include "webgame/commonLink/InnerProgressBar.h"
#include "webgame/commonLink/MenuShow.h"
#include "webgame/commonLink/MidLoading.h"
#include "webgame/commonLink/MusicButton.h"
#include "webgame/commonLink/PauseBtn.h"
#include "webgame/commonLink/stageCut/CircleCut.h"
#include "webgame/commonLink/stageCut/CirlWhirlCut.h"
#include "webgame/component/Slider.h"

#include "runtime/library/ClassRegistry.h"

namespace game {

void bindShellClasses(rt::ClassRegistry& registry) {
    // The compiler checks the class in angle brackets but not the text beside it: a misspelt name
    // still builds. When a class or its symbol is renamed, change both halves of the pair
    // together.
    registry.bind<BtnMoreGame>("BtnMoreGame");
    registry.bind<PauseBtn>("PauseBtn");
    registry.bind<MusicButton>("MusicButton");
    registry.bind<MidLoading>("MidLoading");
    registry.bind<Arrow>("Arrow");
    registry.bind<CircleCut>("CircleCut");
    registry.bind<CirlWhirlCut>("CirlWhirlCut");
    registry.bind<Slider>("Slider");
    registry.bind<FireChildProgressBar>("FireChildProgressBar");
    registry.bind<InnerProgressBar>("InnerProgressBar");
    registry.bind<BoyBody>("BoyBody");
    registry.bind<MenuShow>("MenuShow");
}

} // namespace game
