#pragma once

#include "autoplay/StepPlayer.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
} // namespace rt

namespace game {

// Plays the oven. First the heat gauge "mc": the moment its moving flame "moveMC" stands over the gauge's target
// "bowl", taps the flame (the gauge stops; a miss plays it on again). Then, while the bar "pb2" shows, drags the
// lowest falling fire ("fire…" on the main clip) onto the pizza "bowl" at once, until the step moves on by itself.
class BakePlayer : public StepPlayer {
public:
    // Frames a fire takes from where it is caught to the pizza.
    static constexpr int CATCH_FRAMES = 6;
    // Fires are caught only once this far below the stage's top edge, and while above this line.
    static constexpr double CATCH_FROM_Y = 30;
    static constexpr double CATCH_TO_Y = 440;

    std::optional<Play> next(const StepView& view) override;

private:
    static std::optional<Play> stopGauge(rt::MovieClip& gauge);
    static std::optional<Play> catchFire(rt::MovieClip& main);
};

} // namespace game
