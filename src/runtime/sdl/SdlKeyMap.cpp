/*
 * Turns an SDL key symbol and its modifiers into a key code and a character code, using arithmetic
 * for letters, digits and function keys and a table or switch for the rest. map finds the key
 * code, then charCodeOf sorts the same symbol again for its character, so a new typing key may
 * need an entry in both. Modifiers change only the character, and no state is kept between calls.
 */
#include "runtime/sdl/SdlKeyMap.h"

#include "runtime/events/KeyboardEvent.h"

#include <array>
#include <utility>

namespace rt {

namespace {
// Keys whose code is not derived from their symbol.
constexpr std::array<std::pair<SDL_Keycode, uint32_t>, 33> kNamedKeys = {{
    {SDLK_ESCAPE, Keyboard::BACK},
    {SDLK_AC_BACK, Keyboard::BACK},
    {SDLK_MENU, Keyboard::MENU},
    {SDLK_APPLICATION, Keyboard::MENU},
    {SDLK_AC_SEARCH, Keyboard::SEARCH},
    {SDLK_FIND, Keyboard::SEARCH},
    {SDLK_RETURN, Keyboard::ENTER},
    {SDLK_KP_ENTER, Keyboard::ENTER},
    {SDLK_RETURN2, Keyboard::ENTER},
    {SDLK_SPACE, Keyboard::SPACE},
    {SDLK_BACKSPACE, Keyboard::BACKSPACE},
    {SDLK_TAB, Keyboard::TAB},
    {SDLK_LSHIFT, Keyboard::SHIFT},
    {SDLK_RSHIFT, Keyboard::SHIFT},
    {SDLK_LCTRL, Keyboard::CONTROL},
    {SDLK_RCTRL, Keyboard::CONTROL},
    {SDLK_LALT, 18},
    {SDLK_RALT, 18},
    {SDLK_LEFT, Keyboard::LEFT},
    {SDLK_UP, Keyboard::UP},
    {SDLK_RIGHT, Keyboard::RIGHT},
    {SDLK_DOWN, Keyboard::DOWN},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_CAPSLOCK, 20},
    {SDLK_PERIOD, 190},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_SLASH, 191},
}};

bool isLetter(SDL_Keycode key) { return key >= SDLK_a && key <= SDLK_z; }
bool isDigit(SDL_Keycode key) { return key >= SDLK_0 && key <= SDLK_9; }
// Keypad symbols lie outside ASCII, so they need their own range, which runs from KP_1 up to KP_0.
bool isKeypadDigit(SDL_Keycode key) { return key >= SDLK_KP_1 && key <= SDLK_KP_0; }
// SDL orders the keypad digits 1..9 then 0.
uint32_t keypadDigit(SDL_Keycode key) { return key == SDLK_KP_0 ? 0 : static_cast<uint32_t>(key - SDLK_KP_1 + 1); }
} // namespace

std::optional<uint32_t> SdlKeyMap::namedKey(SDL_Keycode key) {
    for (const auto& [symbol, code] : kNamedKeys)
        if (symbol == key) return code;
    // F1 to F12 are consecutive symbols, so F5 gives 112 + 4 = 116.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint32_t>(112 + (key - SDLK_F1));
    return std::nullopt;
}

uint32_t SdlKeyMap::charCodeOf(SDL_Keycode key, uint16_t modifiers) {
    if (isLetter(key)) {
        // Shift and Caps Lock cancel each other: either alone turns a (97) into A (65), both
        // together leave 97.
        bool upper = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
        return static_cast<uint32_t>(upper ? key - SDLK_a + 'A' : key);
    }
    // Shift is not applied to digits: the 1 key gives 49 with or without it.
    if (isDigit(key)) return static_cast<uint32_t>(key);
    if (isKeypadDigit(key)) return '0' + keypadDigit(key);
    switch (key) {
    case SDLK_SPACE:
        return ' ';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_PERIOD:
        return '.';
    case SDLK_COMMA:
        return ',';
    case SDLK_MINUS:
        return '-';
    case SDLK_SLASH:
        return '/';
    default:
        return 0;
    }
}

std::optional<SdlKeyMap::Key> SdlKeyMap::map(SDL_Keycode key, uint16_t modifiers) {
    // Each branch sets the code or returns. The letter q (113) becomes 81, and keypad 5 becomes 96
    // + 5 = 101 with the character code 53.
    uint32_t code;
    if (isLetter(key))
        code = static_cast<uint32_t>(key - SDLK_a + 'A');
    else if (isDigit(key))
        code = static_cast<uint32_t>(key);
    else if (isKeypadDigit(key))
        code = 96 + keypadDigit(key);
    else if (auto named = namedKey(key))
        code = *named;
    else
        return std::nullopt;
    return Key{code, charCodeOf(key, modifiers)};
}

bool SdlKeyMap::togglesFullScreen(SDL_Keycode key, uint16_t modifiers) {
    // F11 counts with any modifiers, while Enter needs Alt, and KMOD_ALT matches the left or the
    // right one.
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

} // namespace rt
