#pragma once

#include "autoplay/Gesture.h"

#include <memory>
#include <optional>

namespace rt {
class DisplayObject;
class MovieClip;
class PointerInput;
} // namespace rt

namespace game {

// What a player sees of the game: the main clip, and what a tap at a stage point would reach.
struct StepView {
    rt::MovieClip& main;
    const rt::PointerInput& pointer;
};

// A move that a player chooses: the gesture, the art it begins on (the bot waits until that art is really under
// the pointer at the gesture's start: no fade or effect over it), and whether it is made at once (a falling fire,
// a moving gauge) or after the bot's usual moment of thought.
struct Play {
    enum class Timing { AfterThinking, Now };

    Gesture gesture;
    // Null: the gesture may begin anywhere (a stir, a rub).
    std::shared_ptr<rt::DisplayObject> target;
    Timing timing = Timing::AfterThinking;
};

// How the autoplay bot plays one kind of step: it looks at what is on screen (and may remember what it saw),
// never at the step's code, and chooses the next gesture a player would make.
class StepPlayer {
public:
    virtual ~StepPlayer() = default;
    // The move to make now, or none while the step is not waiting for the player.
    virtual std::optional<Play> next(const StepView& view) = 0;
};

} // namespace game
