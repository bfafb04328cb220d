#pragma once

#include "webgame/handler/IHandlerAction.h"
#include "webgame/interfaces/IDispose.h"
#include "webgame/utils/EventMap.h"

#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Point.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
class Sprite;
} // namespace rt

namespace game {

// Lets the player drop a group of goods onto a bowl, each where they like. A good follows the pointer through
// DragManager, keeping its offset; released with its origin on the bowl's drawn shape it stays there for good and
// its placement is recorded in DataVo's posData under its instance name (the point in the bowl's coordinates,
// the art type, scale, rotation, colour transform, filters and the next OnlyId); otherwise it goes back to its
// place and depth. Sends Event::CHANGE on each placement and Event::COMPLETE after the group's last, each after
// the matching handler. Make it with rt::make; its owner keeps it and disposes of it.
class FetchGoodListHelp : public rt::EventDispatcher, public IDispose {
public:
    // Wraps the function in an action run on each placement.
    void midChangeFun(std::function<void()> fn);
    // Wraps the function in an action run after the group's last placement.
    void completeFun(std::function<void()> fn);
    // The action run on each placement.
    void midHandler(std::shared_ptr<IHandlerAction> handler) { m_midHandler = std::move(handler); }
    // The action run after the group's last placement.
    void completeHandler(std::shared_ptr<IHandlerAction> handler) { m_endHandler = std::move(handler); }
    // Arms the container's children of these names (hand cursor, children flag cleared) over the bowl.
    void setData(rt::DisplayObjectContainer& container, std::vector<std::string> goodList, rt::DisplayObject& bowl);
    // Ends every subscription; a good being carried stays with DragManager. Records already written stay.
    void dispose() override;

    // Goods of the group still to be placed.
    int totalIndex() const { return m_totalIndex; }

    std::string typeName() const override { return "FetchGoodListHelp"; }

private:
    void onGoodDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void place(rt::Sprite& good, rt::Point stagePoint);
    void putBack(rt::Sprite& good);

    std::shared_ptr<rt::DisplayObjectContainer> m_container;
    std::vector<std::string> m_goodList;
    std::shared_ptr<rt::DisplayObject> m_bowlMC;
    std::shared_ptr<rt::Sprite> m_currentMC;
    double m_preX = 0;
    double m_preY = 0;
    int m_childIndex = 0;
    int m_totalIndex = 0;
    std::shared_ptr<IHandlerAction> m_midHandler;
    std::shared_ptr<IHandlerAction> m_endHandler;
    EventMap m_eventMap;
};

} // namespace game
