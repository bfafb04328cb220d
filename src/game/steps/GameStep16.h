#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>
#include <vector>

namespace rt {
class Event;
class InteractiveObject;
class MovieClip;
} // namespace rt

namespace game {

class FetchGoodListHelp;
class Step16Help;

// The topping placement step (main clip frame 17). First the player rubs the good "a" over the bowl (Step16Help);
// then "btnNext" shows and the items of the chosen kind ("itemsMC", grouped by the first letter of their names,
// "a" to "h") can be dragged onto the bowl, each staying where it lands and recorded for the baking step.
// "btnNext" ends the step with the good-job panel.
class GameStep16 : public rt::Object, public IGameStep {
public:
    // The first letters of the item groups, in the order the groups are armed.
    static constexpr const char* GROUP_LETTERS = "abcdefgh";
    // The hint to carry the toppings onto the pizza, shown once the cheese is on.
    static constexpr const char* DRAG_HINT = "handIndex2";

    // Shows the taste's bowl and the kind's items and starts the rubbing; "btnNext" waits hidden.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Ends the item groups, the rubbing if under way and "btnNext"; an item being dragged is let go where it is.
    void dispose() override;

    std::string typeName() const override { return "GameStep16"; }

private:
    void onRubbed();
    void onItemPressed(rt::Event& event);
    void armGroups();
    void onNextClick(rt::Event& event);

    std::shared_ptr<rt::MovieClip> m_stepMC;
    std::shared_ptr<rt::MovieClip> m_itemsMC;
    std::shared_ptr<rt::MovieClip> m_bowl;
    std::shared_ptr<Step16Help> m_step16Help;
    std::vector<std::shared_ptr<FetchGoodListHelp>> m_fetchHelps;
    std::shared_ptr<rt::InteractiveObject> m_btnNext;
};

} // namespace game
