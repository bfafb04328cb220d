/*
 * Passes cursor visibility to the current runtime's pointer input, and does nothing when no
 * runtime is current.
 */
#include "runtime/input/Mouse.h"

#include "runtime/core/Runtime.h"
#include "runtime/input/PointerInput.h"

namespace rt {

void Mouse::hide() {
    if (auto* r = Runtime::current()) r->pointer().setCursorHidden(true);
}

void Mouse::show() {
    if (auto* r = Runtime::current()) r->pointer().setCursorHidden(false);
}

} // namespace rt
