/*
 * Wraps each key event in one runtime update and reports whether listeners allowed the default
 * action.
 */
#include "runtime/input/KeyInput.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/NativeApplication.h"

namespace rt {

bool KeyInput::send(const char* type, uint32_t keyCode, uint32_t charCode) {
    bool allowed = true;
    // The lambda fills allowed by reference, so it must have run by the time update returns.
    m_runtime.update([&] {
        KeyboardEvent event(type, keyCode, charCode);
        allowed = m_runtime.stage().dispatchEvent(event);
    });
    return allowed;
}

bool KeyInput::keyDown(uint32_t keyCode, uint32_t charCode) {
    bool allowed = send(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    // Only the press of the back key has a default action here.
    if (allowed && keyCode == Keyboard::BACK) m_runtime.app().exit(0);
    return allowed;
}

bool KeyInput::keyUp(uint32_t keyCode, uint32_t charCode) { return send(KeyboardEvent::KEY_UP, keyCode, charCode); }

} // namespace rt
