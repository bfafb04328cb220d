/*
 * Drains SDL's queue and sorts each event by type to a small handler, which filters it and passes
 * it on to the runtime or the window. Mouse and touch drive one shared pointer, so each handler
 * drops the copies SDL makes of the other kind, and m_finger remembers which touch holds the
 * pointer. Activation and closing go through Runtime::update, while pointer and key events call
 * their input objects directly.
 */
#include "runtime/sdl/SdlInput.h"

#include "runtime/display/Stage.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "runtime/sdl/SdlDevice.h"
#include "runtime/sdl/SdlKeyMap.h"
#include "runtime/sdl/SdlWindow.h"

namespace rt {

void SdlInput::pollAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        return;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        return;
    // App lifecycle events and window focus changes both end in setActive, so it can be called
    // with the state the app already has.
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        systemClose();
        return;
    default:
        return;
    }
}

void SdlInput::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    // SDL also reports touches as mouse events; those arrive as finger events already.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    Point p = m_window.viewport().windowToStage(event.x, event.y);
    m_runtime.pointer().move(p.x, p.y);
}

void SdlInput::handleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    Point p = m_window.viewport().windowToStage(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        m_runtime.pointer().press(p.x, p.y);
    else
        m_runtime.pointer().release(p.x, p.y);
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& event) {
    // Mouse clicks that SDL copies as touches (mobile platforms) already came as mouse events.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // A finger claims the pointer only while none holds it. If finger 7 is down and 9 lands, 9 is
    // dropped here, and its moves and lift fail the comparison below. Once 7 lifts, m_finger is
    // empty and still differs from 9, so 9 must land again to count.
    if (event.type == SDL_FINGERDOWN) {
        if (m_finger) return;
        m_finger = event.fingerId;
    } else if (m_finger != event.fingerId) {
        return;
    }
    // SDL gives finger positions as fractions of the window, not as the window points of mouse
    // events, hence the other conversion.
    Point p = m_window.viewport().normalizedToStage(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        m_runtime.pointer().press(p.x, p.y);
    } else if (event.type == SDL_FINGERMOTION) {
        m_runtime.pointer().move(p.x, p.y);
    } else {
        m_runtime.pointer().release(p.x, p.y);
        m_finger.reset();
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& event) {
    // Tested before the map, which would turn F11 into key code 122. The release is swallowed
    // along with the press.
    if (SdlKeyMap::togglesFullScreen(event.keysym.sym, event.keysym.mod)) {
        // Held down, the key repeats: one switch per press.
        if (event.type == SDL_KEYDOWN && !event.repeat) m_window.toggleFullScreen();
        return;
    }
    auto key = SdlKeyMap::map(event.keysym.sym, event.keysym.mod);
    if (!key) return;
    if (event.type == SDL_KEYDOWN)
        m_runtime.keys().keyDown(key->keyCode, key->charCode);
    else
        m_runtime.keys().keyUp(key->keyCode, key->charCode);
}

void SdlInput::handleWindow(const SDL_WindowEvent& event) {
    if (event.windowID != m_window.windowId()) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setActive(true);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setActive(false);
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The order matters: describeScreen reads the viewport's stage rectangle, which
        // refreshSize brings up to date.
        m_window.refreshSize();
        describeScreen(m_runtime, m_window);
        return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        m_window.refreshSize();
        describeScreen(m_runtime, m_window);
        return;
    case SDL_WINDOWEVENT_EXPOSED:
        // Only marks the whole frame as due; the drawing waits for the next presentIfNeeded.
        m_window.invalidate();
        return;
    default:
        return;
    }
}

void SdlInput::describeScreen(Runtime& runtime, const SdlWindow& window) {
    DeviceInfo& device = runtime.singleton<DeviceInfo>();
    SdlDevice::describe(device, window.displayIndex());
    // The stage is stretched to the window, not to the monitor: what the stage's screen is on the desktop.
    const StageViewport::PixelRect shown = window.viewport().stageRect();
    // An empty stage rectangle falls back to the monitor's size, which describe must have filled
    // in first.
    if (shown.width > 0 && shown.height > 0)
        runtime.stage().setScreenSize(shown.width, shown.height);
    else
        runtime.stage().setScreenSize(device.screenWidth, device.screenHeight);
}

void SdlInput::setActive(bool active) {
    // The lambda holds the parameter by reference, so it must run before update returns.
    m_runtime.update([&] { m_runtime.app().setActive(active); });
}

void SdlInput::systemClose() {
    // Does not stop the loop itself: SdlLoop asks exitRequested after polling and leaves then.
    m_runtime.update([&] { m_runtime.app().systemClose(); });
}

} // namespace rt
