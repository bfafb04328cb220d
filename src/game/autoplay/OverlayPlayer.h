#pragma once

#include "autoplay/StepPlayer.h"

#include <optional>

namespace rt {
class Stage;
}

namespace game {

// How the autoplay bot deals with what the device puts over the game: the rating dialog (it taps "later", as a
// player who is busy cooking would) and a full-window test interstitial (it taps the close button once it has
// looked at the ad for a moment; the ad would also close by itself). Both sit on top of the stage, above the root.
class OverlayPlayer {
public:
    // The instance names the device's overlays give their parts.
    static constexpr const char* RATING_DIALOG = "RatingDialog";
    static constexpr const char* LATER_BUTTON = "laterButton";
    static constexpr const char* AD_SCREEN = "testAdScreen";
    static constexpr const char* CLOSE_BUTTON = "closeButton";

    // Whether an overlay covers the game now.
    static bool showing(const rt::Stage& stage);
    // The tap on the topmost overlay, or none.
    static std::optional<Play> next(const rt::Stage& stage);
};

} // namespace game
