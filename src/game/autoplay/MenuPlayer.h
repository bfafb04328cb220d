#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Ends a cooking step: once the good-job panel ("menuShow" on its first frame) has shown and its appear animation
// ("innerMC") has come to rest on its last frame, taps the panel's "btnNext".
class MenuPlayer : public StepPlayer {
public:
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
