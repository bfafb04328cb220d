#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <stdexcept>
#include <string>

namespace game {

// The named child that the art must place on a container, as class T. A missing or mistyped child is a fault of
// the art: it is raised as an error naming the child and the container's symbol (the runtime logs errors that
// escape listeners, frame scripts and timers, so the game goes on), never left to crash on a null pointer.
template <class T> T& artChild(const rt::DisplayObjectContainer& container, const std::string& name) {
    auto* child = dynamic_cast<T*>(container.getChildByName(name));
    if (!child)
        throw std::runtime_error("art: no child \"" + name + "\" of the expected kind in " + container.typeName());
    return *child;
}

// The first display object of that instance name below the container: among its own children first, then among
// theirs, and so on; null when there is none. For art whose depth the caller need not know (an overlay's button,
// a banner's icon holder).
inline rt::DisplayObject* findDescendant(const rt::DisplayObjectContainer& container, const std::string& name) {
    if (rt::DisplayObject* child = container.getChildByName(name)) return child;
    for (const auto& child : container.children())
        if (auto* inner = child->asContainer())
            if (rt::DisplayObject* found = findDescendant(*inner, name)) return found;
    return nullptr;
}

} // namespace game
