#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the title step: taps "btnPlay".
class TitlePlayer : public StepPlayer {
public:
    rt::DisplayObject* waitingFor(rt::MovieClip& main) const override;
};

} // namespace game
