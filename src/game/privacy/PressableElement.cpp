/*
 * Decides whether a popup element offers the player something to press. The search goes through
 * the element and its descendants, and each candidate must pass every test on its own: a press
 * list, visibility up through its ancestors, and bounds that meet the stage.
 */
#include "privacy/PressableElement.h"

#include "privacy/QuilEf.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace game {

namespace {

// Shown and open to the pointer from the stage down to the object.
bool shownToThePointer(const rt::DisplayObject& object) {
    if (!object.visible()) return false;
    if (auto* interactive = dynamic_cast<const rt::InteractiveObject*>(&object);
        interactive && !interactive->mouseEnabled())
        return false;
    // An ancestor blocks through visible or mouseChildren; its own mouseEnabled is not asked, as
    // that concerns presses on the ancestor itself.
    for (const rt::DisplayObjectContainer* up = object.parent(); up; up = up->parent()) {
        if (!up->visible() || !up->mouseChildren()) return false;
    }
    return true;
}

bool onTheStage(const rt::DisplayObject& object) {
    const rt::Stage* stage = object.stage();
    if (!stage) return false;
    const rt::Rectangle bounds = object.getBounds(stage);
    // NaN or infinite bounds, as from a broken scale, are refused before the overlap test.
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height))
        return false;
    return bounds.intersects(rt::Rectangle{0, 0, double(stage->stageWidth()), double(stage->stageHeight())});
}

bool pressable(const rt::DisplayObject& object) {
    auto* element = dynamic_cast<const QuilEf*>(&object);
    return element && !element->onPress().empty() && shownToThePointer(object) && onTheStage(object);
}

} // namespace

bool PressableElement::reachable(const rt::DisplayObject& element) {
    if (pressable(element)) return true;
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&element);
    if (!container) return false;
    // Children are tried even when the container itself fails, since a plain holder may carry a
    // button.
    for (const auto& child : container->children())
        if (child && reachable(*child)) return true;
    return false;
}

} // namespace game
