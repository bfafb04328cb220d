#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays the sauce scene after its two drops: at "step3" rubs round and round over the bowl (the hand follows the
// pointer); at "step4" taps a taste, then, with the taste in the hand ("hands" shown), taps the cake "cakeMC".
class TastePlayer : public StepPlayer {
public:
    // The taste the bot chooses.
    static constexpr const char* CHOICE = "a3";
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
