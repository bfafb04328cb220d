#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the kind scene: once the step clip waits at "step1", taps a kind ("a1" to "a3").
class KindPlayer : public StepPlayer {
public:
    // The kind the bot chooses.
    static constexpr const char* CHOICE = "a2";

    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
