#pragma once

#include "steps/StepScene.h"
#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

// The third dough step (main clip frame 8): the player drops four goods ("a" to "d") into the bowl at the step
// clip's labels "step1" to "step4", stirs at "step5", and at the clip's last frame the step stops it and asks for
// the good-job panel.
class GameStep7 : public rt::Object, public IGameStep {
public:
    // How many counted moves fill the stirring bar.
    static constexpr int STIR_TOTAL = 70;
    // The stir, in the step clip's coordinates: where the hand stirs and where it only follows the pointer. The
    // stir rectangle holds the art's round stirring arrows (centre (278, 41), radii 84 and 40.5).
    static constexpr rt::Rectangle STIR = stepScene::corners(194, 0, 362, 82);
    static constexpr rt::Rectangle FREE = stepScene::corners(-201, -302.2, 693.2, -18.15);

    // Resets the step clip to its first frame and arms the drops, the stir and the end of the clip.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Nothing to release: the armed helpers live in the step clip's hooks and leave with it.
    void dispose() override {}

    std::string typeName() const override { return "GameStep7"; }

private:
    void onLastFrame();

    std::shared_ptr<rt::MovieClip> m_stepMC;
};

} // namespace game
