/*
 * Turns a reported key into an event dispatched on the stage within a loop update, and passes the
 * dispatch result back to the caller.
 */
#include "runtime/input/KeyInput.h"

#include "runtime/core/RunLoop.h"
#include "runtime/display/DisplayRun.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/NativeApplication.h"

namespace rt {

bool KeyInput::send(const char* type, uint32_t keyCode, uint32_t charCode) {
    bool allowed = true;
    // The lambda fills allowed by reference, so the answer depends on update running it before
    // returning.
    m_loop.update([&] {
        KeyboardEvent event(type, keyCode, charCode);
        allowed = m_display.stage().dispatchEvent(event);
    });
    return allowed;
}

bool KeyInput::keyDown(uint32_t keyCode, uint32_t charCode) {
    bool allowed = send(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    // Runs only after send has returned, so each listener has had its chance to prevent the exit.
    if (allowed && keyCode == Keyboard::BACK) m_app.exit(0);
    return allowed;
}

bool KeyInput::keyUp(uint32_t keyCode, uint32_t charCode) { return send(KeyboardEvent::KEY_UP, keyCode, charCode); }

} // namespace rt
