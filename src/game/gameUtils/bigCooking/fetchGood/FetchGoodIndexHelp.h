#pragma once

#include "webgame/handler/IHandlerAction.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class MouseEvent;
class MovieClip;
class Sprite;
} // namespace rt

namespace game {

// Lets the player carry one good of a step clip onto a target, armed by a frame hook of the step clip. While the
// good waits the hint hand "handsIndex1" shows, while it is carried "handsIndex2" (where the art has them). The
// good follows the pointer (origin on the pointer) and goes back to its place and depth at the release; a release
// inside the target's box is a drop: the good is hidden for good, PROGRESS_STEP goes on the bus, and the end
// handler runs (and is disposed), or without one the step clip plays on. Make it with rt::make; the frame hook
// keeps it while the hook stays registered.
class FetchGoodIndexHelp : public rt::Object {
public:
    // Registers a hook at the step clip's frame (a label, or a zero-based frame index) that runs start with these
    // values. The good is given by instance name (text) or as an object; the target by instance name.
    void setData(rt::MovieClip& stepMC, const rt::Value& frame, const rt::Value& good, const std::string& targetName,
                 std::shared_ptr<IHandlerAction> endHandler = nullptr);
    // Stops the step clip and arms the good; what the hook runs.
    void start(rt::MovieClip& stepMC, const rt::Value& good, const std::string& targetName,
               std::shared_ptr<IHandlerAction> endHandler = nullptr);

    std::string typeName() const override { return "FetchGoodIndexHelp"; }

private:
    void onGoodDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void deliver();
    // Shows the waiting hint (or the carrying hint when carrying), hides the other, where the art has them.
    void showHints(bool carrying);
    void setHint(const std::string& name, bool visible);

    // Held weakly: the hook that keeps this helper lives in the step clip.
    std::weak_ptr<rt::MovieClip> m_stepMC;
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
