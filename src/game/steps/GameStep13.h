#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace game {

class FindThingsHelp;

// The second cupboard search (main clip frame 14), for the goods of the chosen kind: the step clip stands on the
// kind's frame, which holds the desk items and the list "showContainer"; the goods and doors are the main clip's.
// The search asks for the good-job panel after the list's last page.
class GameStep13 : public rt::Object, public IGameStep {
public:
    // Shows the kind's scene and starts the cupboard search on it.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends the search's subscriptions.
    void dispose() override;

    std::string typeName() const override { return "GameStep13"; }

private:
    std::shared_ptr<FindThingsHelp> m_help;
};

} // namespace game
