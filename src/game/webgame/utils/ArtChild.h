#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <stdexcept>
#include <string>

namespace game {

// The named child that the art must place on a container, as class T. A missing or mistyped child is a fault of
// the art: it is raised as an error naming the child and the container's symbol (the runtime logs errors that
// escape listeners, frame scripts and timers, so the game goes on), never left to crash on a null pointer.
template <class T>
T& artChild(const rt::DisplayObjectContainer& container, const std::string& name) {
    auto* child = dynamic_cast<T*>(container.getChildByName(name));
    if (!child) throw std::runtime_error("art: no child \"" + name + "\" of the expected kind in " + container.typeName());
    return *child;
}

} // namespace game
