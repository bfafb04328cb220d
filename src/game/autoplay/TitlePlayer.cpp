#include "autoplay/TitlePlayer.h"

#include "runtime/display/MovieClip.h"

namespace game {

rt::DisplayObject* TitlePlayer::waitingFor(rt::MovieClip& main) const {
    auto* stepMC = main.getChildByNameAs<rt::DisplayObjectContainer>("stepMC");
    return stepMC ? stepMC->getChildByName("btnPlay") : nullptr;
}

} // namespace game
