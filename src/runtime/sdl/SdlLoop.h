#pragma once

#include <cstdint>

namespace rt {

class Runtime;
class SdlInput;
class SdlWindow;

// The real-time main loop: each turn delivers the window's events, moves the runtime to the clock's time (at most
// a few frame ticks caught up, so a stalled machine drops frames instead of racing through them), shows what
// changed, and then sleeps until the next tick or timer falls due, waking early for input. The runtime's own clock
// must be a real one. Without a window the loop runs the runtime alone, paced the same way.
class SdlLoop {
public:
    // Frame ticks one turn may catch up.
    static constexpr int kMaxTicksPerTurn = 4;

    // window and input may both be null (a headless run on the real clock).
    SdlLoop(Runtime& runtime, SdlWindow* window, SdlInput* input)
        : m_runtime(runtime), m_window(window), m_input(input) {}

    // Runs until the app asks to end, or until `frameLimit` frame ticks ran when it is above 0. Returns the number
    // of ticks that ran.
    uint64_t run(uint64_t frameLimit = 0);

private:
    void show();
    void waitForNextDue();

    Runtime& m_runtime;
    SdlWindow* m_window;
    SdlInput* m_input;
};

} // namespace rt
