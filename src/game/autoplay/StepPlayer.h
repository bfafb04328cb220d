#pragma once

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

namespace game {

// How the autoplay bot plays one kind of step: it looks at what is on screen and names the art that a player
// would tap next.
class StepPlayer {
public:
    virtual ~StepPlayer() = default;
    // The object to tap now, or null while the step is not waiting for the player.
    virtual rt::DisplayObject* waitingFor(rt::MovieClip& main) const = 0;
};

} // namespace game
