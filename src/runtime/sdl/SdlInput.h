#pragma once

#include <SDL_events.h>

#include <optional>

namespace rt {

class Runtime;
class SdlWindow;

// Hands SDL's events to the runtime: mouse and the first finger of a touch screen as the pointer (window points
// mapped to stage points through the window's viewport), keys through SdlKeyMap (but F11 and Alt+Enter switch the
// window's full screen instead), window focus and the app moving
// to the background and back as app activation, the close button as the system closing the app, resizes and
// exposes to the window, and a move to another screen to the device's screen. Each delivery is one update.
class SdlInput {
public:
    SdlInput(Runtime& runtime, SdlWindow& window) : m_runtime(runtime), m_window(window) {}

    // Delivers every event waiting in SDL's queue.
    void pollAll();
    // Delivers one event.
    void handle(const SDL_Event& event);

    // Fills the runtime's DeviceInfo from the screen the window is on and gives the stage the size in pixels it is
    // shown at, the window's drawable (at start, on a resize and when the window moves to another screen).
    static void describeScreen(Runtime& runtime, const SdlWindow& window);

private:
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleWindow(const SDL_WindowEvent& event);
    void setActive(bool active);
    void systemClose();

    Runtime& m_runtime;
    SdlWindow& m_window;
    // The finger that acts as the pointer; others are ignored until it lifts.
    std::optional<SDL_FingerID> m_finger;
};

} // namespace rt
