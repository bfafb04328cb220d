#pragma once

#include "steps/StepScene.h"
#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

// The first dough step (main clip frame 4): the player drops five goods into the bowl, one at each of the step
// clip's labels "step1" to "step5", then stirs twice ("step6", which plays on, and "step7", which ends the step
// with the good-job panel). Flour and water noises accompany the pouring stretches of the animation.
class GameStep3 : public rt::Object, public IGameStep {
public:
    // How many counted moves fill the bar of each stir.
    static constexpr int STIR_TOTAL = 70;
    // The two stirs, in the step clip's coordinates: where the hand stirs and where it only follows the pointer.
    // The stir rectangles hold the round arrows that the art draws in the bowl (centre (318, 44), radii 84 and
    // 40.5), so that a circle along the arrows stirs all the way round; their corners still lie on the bowl.
    static constexpr rt::Rectangle FIRST_STIR = stepScene::corners(234, 3, 402, 85);
    static constexpr rt::Rectangle FIRST_FREE = stepScene::corners(-142.05, -319, 774.55, -21.5);
    static constexpr rt::Rectangle SECOND_STIR = stepScene::corners(234, 3, 402, 85);
    static constexpr rt::Rectangle SECOND_FREE = stepScene::corners(-142.65, -363, 768.2, 31.6);

    // Resets the step clip to its first frame and arms the drops, the stirs and the sounds at their labels.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Nothing to release: the armed helpers live in the step clip's hooks and leave with it.
    void dispose() override {}

    std::string typeName() const override { return "GameStep3"; }

private:
    std::shared_ptr<rt::MovieClip> m_stepMC;
};

} // namespace game
