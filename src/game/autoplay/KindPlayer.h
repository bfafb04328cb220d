#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the kind scene: once the step clip waits at "step1", taps a kind ("a1" to "a3"): "a2" in the first round,
// then the next kind in each later round ("a3", "a1", "a2", ...), so that rounds make different pizzas.
class KindPlayer : public StepPlayer {
public:
    // The kind the bot chooses in its first round.
    static constexpr int FIRST_CHOICE = 2;

    std::optional<Play> next(const StepView& view) override;

private:
    // The kind scene of the current round (a new step clip each round) and how many rounds came before it.
    std::weak_ptr<rt::DisplayObject> m_scene;
    int m_rounds = -1;
};

} // namespace game
