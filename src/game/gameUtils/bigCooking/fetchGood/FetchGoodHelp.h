#pragma once

#include "gameUtils/bigCooking/fetchGood/SingleGoodDrop.h"

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class Sprite;
} // namespace rt

namespace game {

// Lets the player carry one good onto one target (the routine of SingleGoodDrop); without an end handler the
// target's parent clip plays on after the drop. The good's "hands" hint sibling is hidden at the first lift and
// stays hidden; the shadow and the good's "_shadow" sibling are hidden while it is carried and show again at every
// release, a drop included. Make it with rt::make; CookUtils::FetchAndPutDown keeps the ones it makes.
class FetchGoodHelp : public SingleGoodDrop {
public:
    // Stops the target's parent clip, records the four values and waits for presses on the good.
    void setInit(rt::Sprite& good, rt::DisplayObject& target, rt::DisplayObject* shadow,
                 std::shared_ptr<IHandlerAction> endHandler);

    std::string typeName() const override { return "FetchGoodHelp"; }

private:
    void lifted() override;
    void putDown(Release release) override;
    // The good's sibling named after it with "_shadow" appended, or null.
    rt::DisplayObject* shadowSibling() const;
};

} // namespace game
