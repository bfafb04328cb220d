#pragma once

#include <cstdint>

namespace rt {

class Runtime;

// Sends key events to the stage, where listeners run by priority and may prevent the key's default action.
// The back key's default action ends the app.
class KeyInput {
public:
    explicit KeyInput(Runtime& runtime) : m_runtime(runtime) {}

    // Each is one update; returns false when a listener prevented the default action.
    bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
    bool keyUp(uint32_t keyCode, uint32_t charCode = 0);

private:
    bool send(const char* type, uint32_t keyCode, uint32_t charCode);

    Runtime& m_runtime;
};

} // namespace rt
