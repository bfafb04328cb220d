#pragma once

#include "runtime/core/Object.h"

#include <functional>
#include <memory>

namespace rt {
class Event;
class MovieClip;
class Sprite;
} // namespace rt

namespace game {
class IHandlerAction;
}

namespace game::cooking {

// Drives a cutting clip whose frames each hold a cut tool (an IGoodCut such as ArrowCut): on each of those frames
// it stops the clip, re-arms the tool (an ArrowCut with the cut sound "cutMusic") and lets the clip's knife ("knif",
// if any) follow the pointer until the cut; the tool itself lets the clip play on. At the clip's last frame the knife
// is hidden, the clip stops and the end handler runs once (without one the clip plays on). Make it with rt::make: the
// frame scripts hold it weakly and do nothing once it is gone.
class RowCutUtils : public rt::Object {
public:
    // Takes the clip and the end handler (or none) and installs the frame scripts: the tool frames are every frame
    // but the last two, the end frame is the last; the frame before the last gets none.
    void setData(std::shared_ptr<rt::MovieClip> stepMC, std::shared_ptr<IHandlerAction> handlerAction = nullptr);

    std::string typeName() const override { return "RowCutUtils"; }

private:
    void runMid();
    void runEnd();
    void onCutDown(rt::Event& event);
    rt::Sprite* knife() const;
    void stopKnife();

    std::shared_ptr<rt::MovieClip> m_stepMC;
    std::shared_ptr<IHandlerAction> m_handlerAction;
};

} // namespace game::cooking
