#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the end step: taps "btnReplay", which leads back to the title step.
class EndPlayer : public StepPlayer {
public:
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
