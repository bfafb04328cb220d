#pragma once

#include "webgame/interfaces/IGameStep.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class Event;
class MovieClip;
} // namespace rt

namespace game {

// The kind step (main clip frame 13): the step clip plays from its first frame to "step1", where the player picks
// one of three kinds ("a1" to "a3"), stored as the play-through's petNo; the clip then plays on, and at its last
// frame the step asks for the good-job panel.
class GameStep12 : public rt::Object, public IGameStep {
public:
    // How many kind choices the scene holds ("a1" to "a3").
    static constexpr int CHOICES = 3;

    // Arms the choice at "step1" and the end of the clip.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends the choice subscriptions.
    void dispose() override;

    std::string typeName() const override { return "GameStep12"; }

private:
    void startChoice();
    void onChoiceClick(rt::Event& event);
    void onLastFrame();

    std::shared_ptr<rt::MovieClip> m_stepMC;
    EventMap m_eventMap;
};

} // namespace game
