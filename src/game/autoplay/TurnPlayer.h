#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays a turn step: once the scene has stopped at its choice, taps "s0".
class TurnPlayer : public StepPlayer {
public:
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
