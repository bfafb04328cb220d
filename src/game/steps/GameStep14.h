#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

class Step14Help;

// The cutting step (main clip frame 15): the step clip stands on the chosen kind's frame, whose "innerMC" holds
// the cutting boards, one per frame; they are cut one after another, and after the last the step asks for the
// good-job panel.
class GameStep14 : public rt::Object, public IGameStep {
public:
    // Shows the kind's boards and starts the first.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Lets go of the board runner.
    void dispose() override;

    std::string typeName() const override { return "GameStep14"; }

private:
    std::shared_ptr<Step14Help> m_help;
};

} // namespace game
