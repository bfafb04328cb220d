#pragma once

#include "webgame/handler/IHandlerAction.h"
#include "webgame/interfaces/IDispose.h"
#include "webgame/utils/EventMap.h"

#include "runtime/events/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
} // namespace rt

namespace game {

// Turns a rubbing gesture into strokes: a hand (or a good) follows the pointer, and every frame tick on which it
// has moved at least the fire distance since the previous tick, while its origin lay on the target's drawn shape
// on both ticks, counts one stroke. After the total of strokes the hand is let go and the helper completes.
// Sends Event::CHANGE on every stroke and Event::COMPLETE once, each after the matching handler.
// Make it with rt::make; its owner keeps it and disposes of it (usually in the complete handler).
class MouseOverHelp : public rt::EventDispatcher, public IDispose {
public:
    // Minimum movement per tick, in the hand's parent's units (10 at first).
    void setFireDistance(double distance) { m_fireDistance = distance; }
    // Strokes needed to complete, the fraction cut; 0 or less never completes.
    void setFireTotal(double total);
    // Wraps the function in an action run on every stroke.
    void setBindChangeFun(std::function<void()> fn);
    // Wraps the function in an action run once when the total is reached.
    void setCompleteFun(std::function<void()> fn);
    // The action run on every stroke (none: nothing runs).
    void setBindChangeHandler(std::shared_ptr<IHandlerAction> handler) { m_midChangeHandler = std::move(handler); }
    // The action run once when the total is reached.
    void setCompleteHandler(std::shared_ptr<IHandlerAction> handler) { m_completeHandler = std::move(handler); }
    // Finds the target and the hand among the container's children by name and starts at once.
    void setData(rt::DisplayObjectContainer& container, const std::string& targetName = "bowl",
                 const std::string& handName = "hands");
    // Starts at once with the given objects; the container's frame ticks drive the counting.
    void setDataByMC(rt::DisplayObject& container, rt::DisplayObject& target, rt::Sprite& hand);
    // Shows the system pointer and ends the frame-tick subscription. The hand keeps following the pointer if
    // it still did, and keeps its cleared pointer flags.
    void dispose() override;

    // Strokes counted so far.
    int32_t fireIndex() const { return m_fireIndex; }

    std::string typeName() const override { return "MouseOverHelp"; }

private:
    void start();
    void onEnterFrame(rt::Event& event);
    void countStroke();

    std::shared_ptr<rt::DisplayObject> m_container;
    std::shared_ptr<rt::DisplayObject> m_bowlMC;
    std::shared_ptr<rt::Sprite> m_hansMC;
    double m_fireDistance = 10;
    int32_t m_fireTotal = 2147483647;
    int32_t m_fireIndex = 0;
    bool m_preFire = false;
    double m_preX = 0;
    double m_preY = 0;
    std::shared_ptr<IHandlerAction> m_midChangeHandler;
    std::shared_ptr<IHandlerAction> m_completeHandler;
    EventMap m_eventMap;
};

} // namespace game
