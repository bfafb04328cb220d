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

class MouseOverHelp;

// The taste step (main clip frame 11). On the step clip: two goods ("a", "b") are dropped into the bowl at
// "step1" and "step2"; at "step3" the player rubs over the bowl, one bowl frame per stroke; at "step4" the player
// picks one of three tastes ("a1" to "a3"), which is stored as the play-through's taste, and carries it in the
// hand to the cake "cakeMC", whose animation for that taste then plays; at the clip's last frame the step asks
// for the good-job panel.
class GameStep10 : public rt::Object, public IGameStep {
public:
    // How many taste choices the scene holds ("a1" to "a3").
    static constexpr int CHOICES = 3;
    // The hint that shows how to choose a taste, hidden once one is chosen.
    static constexpr const char* CHOOSE_HINT = "chooseHint";

    // Resets the step clip to its first frame and arms the drops, the rubbing, the choice and the end.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends the rubbing helper (if made) and the step's subscriptions.
    void dispose() override;

    std::string typeName() const override { return "GameStep10"; }

private:
    void startRubbing();
    void onRubStroke();
    void onRubDone();
    void startChoice();
    void onChoiceClick(rt::Event& event);
    void onCakeClick(rt::Event& event);
    void onCakeAnimationEnd();
    void onLastFrame();

    std::shared_ptr<rt::MovieClip> m_stepMC;
    std::shared_ptr<MouseOverHelp> m_rubHelp;
    std::shared_ptr<rt::MovieClip> m_cakeAnimation;
    EventMap m_eventMap;
};

} // namespace game
