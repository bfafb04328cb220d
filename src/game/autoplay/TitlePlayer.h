#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the title step: taps "btnPlay".
class TitlePlayer : public StepPlayer {
public:
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
