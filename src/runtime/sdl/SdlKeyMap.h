#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

namespace rt {

// Turns SDL key symbols into the runtime's key codes (runtime/events/KeyboardEvent.h): letters as their upper-case
// ASCII code, digits, arrows, Enter, Space and the other common keys as usual, and the device keys: Escape and the
// Android back key are BACK, the menu key MENU, the search keys SEARCH.
class SdlKeyMap {
public:
    struct Key {
        uint32_t keyCode;
        // The character the key types (letters follow Shift and Caps Lock), 0 for keys that type none.
        uint32_t charCode;
        bool operator==(const Key&) const = default;
    };

    // None for keys the runtime has no code for.
    static std::optional<Key> map(SDL_Keycode key, uint16_t modifiers = KMOD_NONE);
    // The desktop's full-screen keys, F11 and Alt+Enter: the window takes them, the game never sees them.
    static bool togglesFullScreen(SDL_Keycode key, uint16_t modifiers);

private:
    static std::optional<uint32_t> namedKey(SDL_Keycode key);
    static uint32_t charCodeOf(SDL_Keycode key, uint16_t modifiers);
};

} // namespace rt
