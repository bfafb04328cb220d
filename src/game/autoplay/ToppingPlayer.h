#pragma once

#include "autoplay/StepPlayer.h"

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

namespace game {

// Plays the topping scene. First the good "a" is tapped while its hint "handIndex1" shows, then rubbed round
// over the bowl's "movieMC" (it follows the pointer) until "btnNext" of the main clip appears. Then each item of
// "itemsMC" (clips named by a group letter "a" to "h" and a number) not yet on the bowl is carried there, its
// origin put down on a spiral of spots over the bowl, and "btnNext" is tapped once all are laid.
class ToppingPlayer : public StepPlayer {
public:
    // The spots: the first at MIN_RADIUS from the bowl's middle, each next one a golden angle on and further out,
    // up to MAX_RADIUS after SPOTS spots.
    static constexpr double MIN_RADIUS = 30;
    static constexpr double MAX_RADIUS = 110;
    static constexpr int SPOTS = 24;

    std::optional<Play> next(const StepView& view) override;

private:
    static std::optional<Play> rubGood(rt::MovieClip& stepMC);
    static std::optional<Play> layItem(rt::MovieClip& stepMC, rt::DisplayObject& bowl);
    static rt::Point spot(const rt::DisplayObject& bowl, int index);
};

} // namespace game
