#include "autoplay/TurnPlayer.h"

#include "runtime/display/MovieClip.h"

namespace game {

rt::DisplayObject* TurnPlayer::waitingFor(rt::MovieClip& main) const {
    auto* stepMC = main.getChildByNameAs<rt::DisplayObjectContainer>("stepMC");
    auto* movieMC = stepMC ? stepMC->getChildByNameAs<rt::MovieClip>("movieMC") : nullptr;
    if (!movieMC || movieMC->isPlaying()) return nullptr;
    return movieMC->getChildByName("s0");
}

} // namespace game
