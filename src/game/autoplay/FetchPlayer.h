#pragma once

#include "autoplay/StepPlayer.h"

namespace game {

// Plays a cupboard search: reads the shopping list's current page ("showContainer" on the main clip, or on the
// step clip in the second search), and for the first entry "s_<n>" not yet ticked off taps the good "g_<n>" of
// the main clip. Where a closed door ("door_…") is in front of the good, it taps the door first and waits for it
// to open; while a door swings or something else covers the good, it waits.
class FetchPlayer : public StepPlayer {
public:
    std::optional<Play> next(const StepView& view) override;
};

} // namespace game
