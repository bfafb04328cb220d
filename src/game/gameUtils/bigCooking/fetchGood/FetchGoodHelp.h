#pragma once

#include "webgame/handler/IHandlerAction.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class MouseEvent;
class Sprite;
} // namespace rt

namespace game {

// Lets the player carry one good onto one target: the good follows the pointer (origin on the pointer) from a
// press to the release anywhere, then goes back to its place and depth. A release inside the target's box is a
// drop: the good is hidden for good, PROGRESS_STEP goes on the bus, and the end handler runs (and is disposed), or
// without one the target's parent clip plays on. The good's "hands" hint sibling is hidden at the first lift.
// Make it with rt::make; CookUtils::FetchAndPutDown keeps the ones it makes.
class FetchGoodHelp : public rt::Object {
public:
    // Stops the target's parent clip, records the four values and waits for presses on the good.
    void setInit(rt::Sprite& good, rt::DisplayObject& target, rt::DisplayObject* shadow,
                 std::shared_ptr<IHandlerAction> endHandler);

    std::string typeName() const override { return "FetchGoodHelp"; }

private:
    void onGoodDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void deliver();
    // The good's sibling named after it with "_shadow" appended, or null.
    rt::DisplayObject* shadowSibling() const;

    std::shared_ptr<rt::Sprite> m_goodMC;
    std::shared_ptr<rt::DisplayObject> m_targetMC;
    std::shared_ptr<rt::DisplayObject> m_shaodowMC;
    std::shared_ptr<IHandlerAction> m_endHandler;
    int m_index = 0;
    double m_oldPosX = 0;
    double m_oldPosY = 0;
    EventMap m_eventMap;
};

} // namespace game
