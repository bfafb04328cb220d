/*
 * Keeps the focus and exit state and tells listeners about system changes.
 */
#include "runtime/input/NativeApplication.h"

namespace rt {

void NativeApplication::setActive(bool active) {
    if (active == m_active) return;
    // Set before dispatching, so listeners that ask active() get the new state.
    m_active = active;
    dispatchEvent(Event(active ? Event::ACTIVATE : Event::DEACTIVATE));
}

void NativeApplication::systemClose() {
    dispatchEvent(Event(Event::EXITING, false, true));
    exit(0);
}

void NativeApplication::networkChanged() { dispatchEvent(Event(Event::NETWORK_CHANGE)); }

void NativeApplication::exit(int code) {
    // Only records the request; a later call replaces the code.
    m_exitRequested = true;
    m_exitCode = code;
}

} // namespace rt
