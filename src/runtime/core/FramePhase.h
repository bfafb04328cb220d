#pragma once

#include <array>

namespace rt {

// The phases of one frame tick, in the order `RunLoop::tick` runs them. Answers to "when does my code run?":
enum class FramePhase {
    // Every playing clip on the display list moves one frame on (the last wraps to the first), parent before
    // children, children in index order. A clip made during this phase starts on its first frame and does not
    // advance in the same tick.
    Advance,
    // The frame hooks (the tween manager) run, then ENTER_FRAME goes to every object that listens for it, on the
    // display list or not, in the order they began listening.
    EnterFrame,
    // The frame scripts queued by the two phases before run. Advance, enter frame and this phase are one update.
    FrameScripts,
    // EXIT_FRAME likewise, as an update of its own: the scripts it queues run at its end.
    ExitFrame,
    // The render hook draws, when one is attached (the renderer draws only what changed).
    Render,
};

inline constexpr std::array<FramePhase, 5> kFramePhases = {
    FramePhase::Advance, FramePhase::EnterFrame, FramePhase::FrameScripts, FramePhase::ExitFrame, FramePhase::Render};

} // namespace rt
