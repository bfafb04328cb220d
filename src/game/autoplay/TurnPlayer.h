#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays a turn step: once the scene has stopped at its choice, taps "s0".
class TurnPlayer : public StepPlayer {
public:
    rt::DisplayObject* waitingFor(rt::MovieClip& main) const override;
};

} // namespace game
