#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the end step: taps "btnReplay", which leads back to the title step.
class EndPlayer : public StepPlayer {
public:
    rt::DisplayObject* waitingFor(rt::MovieClip& main) const override;
};

} // namespace game
