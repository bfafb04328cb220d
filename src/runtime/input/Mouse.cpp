/*
 * Forwards hide and show to the current run's pointer input as a flag; with no current run both do
 * nothing.
 */
#include "runtime/input/Mouse.h"

#include "runtime/input/InputRun.h"
#include "runtime/input/PointerInput.h"

namespace rt {

void Mouse::hide() {
    if (auto* input = InputRun::current()) input->pointer().setCursorHidden(true);
}

void Mouse::show() {
    if (auto* input = InputRun::current()) input->pointer().setCursorHidden(false);
}

} // namespace rt
