#pragma once

#include "runtime/core/Object.h"

#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
class Event;
} // namespace rt

namespace game {

// Swaps a custom hand pointer (the hand item) for the system pointer while the pointer is over a registered
// control, and back when it leaves. Controls are kept in two registries, static and dynamic, that hold them weakly;
// a control that leaves the stage leaves both. Without a hand item (the game sets none) registering changes nothing
// on screen. One per run, from getInstance. It is a runtime object so that the controls' subscriptions to it lapse
// when the run ends it (the run ends its singletons before it takes the stage down).
class CursorManager : public rt::Object {
public:
    // Made by the run's singleton registry; use getInstance.
    CursorManager() = default;

    // The manager of the current run.
    static CursorManager& getInstance();

    // Registers a control in the static registry and follows its pointer enter, leave and stage removal.
    void addStatic(rt::DisplayObject& control);
    // Registers a control in the dynamic registry and follows its pointer enter, leave and stage removal.
    void addDynamic(rt::DisplayObject& control);
    // Takes a control out of the static registry and stops following it.
    void removeStatic(rt::DisplayObject& control);
    // Takes a control out of the dynamic registry and stops following it.
    void removeDynamic(rt::DisplayObject& control);
    // Stops following every control of the static registry and empties it.
    void clearAllStatic();
    // Stops following every control of the dynamic registry and empties it.
    void clearAllDynamic();
    // Sets the custom pointer (none for the system pointer alone; setting none also shows the system pointer).
    void addHandsItem(std::shared_ptr<rt::DisplayObject> item);

    // Whether the control is in the static registry.
    bool hasStatic(const rt::DisplayObject& control) const { return indexOf(m_static, &control) >= 0; }
    // Whether the control is in the dynamic registry.
    bool hasDynamic(const rt::DisplayObject& control) const { return indexOf(m_dynamic, &control) >= 0; }

    std::string typeName() const override { return "CursorManager"; }

private:
    using Registry = std::vector<std::weak_ptr<rt::DisplayObject>>;

    void add(Registry& registry, rt::DisplayObject& control);
    void remove(Registry& registry, rt::DisplayObject& control);
    void clear(Registry& registry);
    void follow(rt::DisplayObject& control);
    void unfollow(rt::DisplayObject& control);
    static int indexOf(const Registry& registry, const rt::DisplayObject* control);

    void onPointerEnter(rt::Event& event);
    void onPointerLeave(rt::Event& event);
    void onLeaveStage(rt::Event& event);

    std::shared_ptr<rt::DisplayObject> m_handsItem;
    Registry m_static;
    Registry m_dynamic;
};

} // namespace game
