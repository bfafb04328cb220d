#pragma once

#include "gameUtils/bigCooking/fetchGood/SingleGoodDrop.h"

#include "runtime/core/Value.h"

#include <memory>
#include <string>

namespace rt {
class MovieClip;
} // namespace rt

namespace game {

// Lets the player carry one good of a step clip onto a target (the routine of SingleGoodDrop), armed by a frame
// hook of the step clip; without an end handler the step clip plays on after the drop. While the good waits the
// hint hand "handsIndex1" shows, while it is carried "handsIndex2" (where the art has them); the shadow shows again
// after a miss only. Make it with rt::make; the frame hook keeps it while the hook stays registered.
class FetchGoodIndexHelp : public SingleGoodDrop {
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
    void lifted() override;
    void putDown(Release release) override;
    // Shows the waiting hint (or the carrying hint when carrying), hides the other, where the art has them.
    void showHints(bool carrying);
    void setHint(const std::string& name, bool visible);

    // Held weakly: the hook that keeps this helper lives in the step clip.
    std::weak_ptr<rt::MovieClip> m_stepMC;
};

} // namespace game
