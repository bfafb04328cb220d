#pragma once

#include <cstdint>

namespace rt {

class DisplayRun;
class NativeApplication;
class RunLoop;

// Sends key events to the stage, where listeners run by priority and may prevent the key's default action.
// The back key's default action ends the app.
class KeyInput {
public:
    KeyInput(RunLoop& loop, DisplayRun& display, NativeApplication& app)
        : m_loop(loop), m_display(display), m_app(app) {}

    // Each is one update; returns false when a listener prevented the default action.
    bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
    bool keyUp(uint32_t keyCode, uint32_t charCode = 0);

private:
    bool send(const char* type, uint32_t keyCode, uint32_t charCode);

    RunLoop& m_loop;
    DisplayRun& m_display;
    NativeApplication& m_app;
};

} // namespace rt
