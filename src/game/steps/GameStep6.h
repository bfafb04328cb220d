#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

// The second dough step (main clip frame 7): the step clip plays from its first frame and waits at "step2",
// "step3" and "step4" for a good ("b", "c", "d") to be dropped into the bowl; at its last frame it stops and asks
// for the good-job panel. Water noises accompany two stretches of the animation.
class GameStep6 : public rt::Object, public IGameStep {
public:
    // Arms the three drops, the end of the clip and the sounds.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Nothing to release: the armed helpers live in the step clip's hooks and leave with it.
    void dispose() override {}

    std::string typeName() const override { return "GameStep6"; }

private:
    void onLastFrame();

    std::shared_ptr<rt::MovieClip> m_stepMC;
};

} // namespace game
