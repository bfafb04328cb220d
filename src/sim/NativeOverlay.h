#pragma once

namespace rt {
class DisplayObject;
}

namespace sim {

// What the stand-ins' views share with the native views they imitate: those are drawn above the whole app, so a
// stand-in view moves itself back to the top of its parent whenever the game put something above it.
class NativeOverlay {
public:
    // Moves the object to the top of its parent's children, when it has a parent and is not there already.
    static void keepOnTop(rt::DisplayObject& object);
};

} // namespace sim
