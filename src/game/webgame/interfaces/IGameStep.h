#pragma once

#include "webgame/interfaces/IDispose.h"

#include <memory>

namespace rt {
class MovieClip;
}

namespace game {

// One screen of the play-through. The step sequencer calls play once after making the step and dispose once
// before the next step starts.
class IGameStep : public IDispose {
public:
    // Starts the step on the game's main clip.
    virtual void play(std::shared_ptr<rt::MovieClip> mainClip) = 0;
};

} // namespace game
