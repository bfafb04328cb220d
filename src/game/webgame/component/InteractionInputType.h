#pragma once

namespace game {

// The kinds of input that can change a control's value.
class InteractionInputType {
public:
    // Pointer input (mouse or touch).
    static constexpr const char* MOUSE = "mouse";
    // Key input.
    static constexpr const char* KEYBOARD = "keyboard";
};

} // namespace game
