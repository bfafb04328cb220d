#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

class FindThingsHelp;

// The kitchen-cupboard screen (main clip frames 3, 6 and 10): the player opens the doors and collects the goods
// of the shopping list. A thin set-up of the cupboard search over the main clip's frame: the goods and doors of
// the main clip, the desk "deskContainer" (which never reacts to the pointer) and the list "showContainer". The
// search asks for the good-job panel after the list's last page.
class GameStepFecth : public rt::Object, public IGameStep {
public:
    // Sets up and starts the cupboard search on the main clip's current frame.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends the search's subscriptions.
    void dispose() override;

    std::string typeName() const override { return "GameStepFecth"; }

private:
    std::shared_ptr<FindThingsHelp> m_help;
};

} // namespace game
