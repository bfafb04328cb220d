#pragma once

#include "webgame/handler/IHandlerAction.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class DisplayObject;
class MouseEvent;
class Sprite;
} // namespace rt

namespace game {

// The carry-and-drop routine of the helpers that let the player bring one good onto one target. A press on the good
// lifts it to the top of its parent, hides its shadow and lets it follow the pointer (origin on the pointer); the
// release, anywhere on the stage, puts it back at its place and depth and makes the good itself take presses again
// (its children stay out of the way). A release inside the target's box is a drop: the good is hidden for good and
// takes no more presses, PROGRESS_STEP goes on the bus, and the end handler runs (and is disposed), or without one
// the target's parent clip plays on. Each helper adds its hints, and decides when the shadow shows again, in the
// two hooks.
class SingleGoodDrop : public rt::Object {
protected:
    // How a release ended.
    enum class Release { Miss, Drop };

    // Records the good, the target, the shadow (may be null) and the end handler (may be null), gives the good the
    // hand cursor and waits for presses on it.
    void arm(std::shared_ptr<rt::Sprite> good, std::shared_ptr<rt::DisplayObject> target,
             std::shared_ptr<rt::DisplayObject> shadow, std::shared_ptr<IHandlerAction> endHandler);
    // Runs once the good has been lifted and follows the pointer.
    virtual void lifted() = 0;
    // Runs once the released good is back in its place, before a drop is delivered.
    virtual void putDown(Release release) = 0;

    std::shared_ptr<rt::Sprite> m_goodMC;
    std::shared_ptr<rt::DisplayObject> m_targetMC;
    std::shared_ptr<rt::DisplayObject> m_shaodowMC;
    std::shared_ptr<IHandlerAction> m_endHandler;

private:
    void onGoodDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void deliver();

    int m_index = 0;
    double m_oldPosX = 0;
    double m_oldPosY = 0;
    EventMap m_eventMap;
};

} // namespace game
