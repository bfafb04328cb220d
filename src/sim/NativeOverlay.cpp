/*
 * Restacks a display object as the last of its parent's children.
 */
#include "sim/NativeOverlay.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace sim {

void NativeOverlay::keepOnTop(rt::DisplayObject& object) {
    rt::DisplayObjectContainer* parent = object.parent();
    if (!parent) return;
    // The object is itself a child, so this is at least 0.
    int top = parent->numChildren() - 1;
    if (parent->getChildIndex(&object) != top) parent->setChildIndex(&object, top);
}

} // namespace sim
