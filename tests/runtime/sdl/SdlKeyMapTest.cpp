/*
 * Checks the mapping from SDL keys and modifiers to the runtime's key and character codes, and the
 * test for full-screen keys. Both are static calls on plain values, so no window or SDL start-up
 * is needed. Tables of cases drive the tests, and the key's name is printed with a failure.
 */
#include "runtime/sdl/SdlKeyMap.h"

#include "runtime/events/KeyboardEvent.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

using namespace rt;

namespace {

// One key press and its expected result; a charCode of 0 stands for a key that types no character.
struct KeyCase {
    SDL_Keycode sdl;
    uint16_t modifiers;
    uint32_t keyCode;
    uint32_t charCode;
};

// Shift and Caps Lock cancel out, so q with both gives 'q'. Shift leaves digits alone: 9 stays
// '9'. Keypad digits count up from 96, so 9 is 105; function keys count from 112, so F12 is 112 +
// 11 = 123.
const KeyCase kKeys[] = {
    // Device keys.
    {SDLK_ESCAPE, KMOD_NONE, Keyboard::BACK, 0},
    {SDLK_AC_BACK, KMOD_NONE, Keyboard::BACK, 0},
    {SDLK_MENU, KMOD_NONE, Keyboard::MENU, 0},
    {SDLK_APPLICATION, KMOD_NONE, Keyboard::MENU, 0},
    {SDLK_AC_SEARCH, KMOD_NONE, Keyboard::SEARCH, 0},
    {SDLK_FIND, KMOD_NONE, Keyboard::SEARCH, 0},
    // Letters: the code is the upper-case letter, the character follows Shift and Caps Lock.
    {SDLK_a, KMOD_NONE, 'A', 'a'},
    {SDLK_z, KMOD_LSHIFT, 'Z', 'Z'},
    {SDLK_q, KMOD_CAPS, 'Q', 'Q'},
    {SDLK_q, KMOD_CAPS | KMOD_RSHIFT, 'Q', 'q'},
    // Digits on the main row and on the keypad (SDL orders keypad 1..9, 0).
    {SDLK_0, KMOD_NONE, '0', '0'},
    {SDLK_9, KMOD_LSHIFT, '9', '9'},
    {SDLK_KP_0, KMOD_NONE, 96, '0'},
    {SDLK_KP_1, KMOD_NONE, 97, '1'},
    {SDLK_KP_9, KMOD_NONE, 105, '9'},
    // Arrows and the common keys.
    {SDLK_LEFT, KMOD_NONE, Keyboard::LEFT, 0},
    {SDLK_UP, KMOD_NONE, Keyboard::UP, 0},
    {SDLK_RIGHT, KMOD_NONE, Keyboard::RIGHT, 0},
    {SDLK_DOWN, KMOD_NONE, Keyboard::DOWN, 0},
    {SDLK_RETURN, KMOD_NONE, Keyboard::ENTER, 13},
    {SDLK_KP_ENTER, KMOD_NONE, Keyboard::ENTER, 13},
    {SDLK_SPACE, KMOD_NONE, Keyboard::SPACE, ' '},
    {SDLK_BACKSPACE, KMOD_NONE, Keyboard::BACKSPACE, 8},
    {SDLK_TAB, KMOD_NONE, Keyboard::TAB, 9},
    {SDLK_LSHIFT, KMOD_LSHIFT, Keyboard::SHIFT, 0},
    {SDLK_RCTRL, KMOD_RCTRL, Keyboard::CONTROL, 0},
    {SDLK_F1, KMOD_NONE, 112, 0},
    {SDLK_F12, KMOD_NONE, 123, 0},
};

TEST(SdlKeyMap, MapsKeysToRuntimeCodes) {
    for (const auto& c : kKeys) {
        auto key = SdlKeyMap::map(c.sdl, c.modifiers);
        // Stops at a key without a mapping, since the lines below dereference the result; a wrong
        // code only fails and lets the loop go on.
        ASSERT_TRUE(key) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(key->keyCode, c.keyCode) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(key->charCode, c.charCode) << SDL_GetKeyName(c.sdl);
    }
}

TEST(SdlKeyMap, KeysWithoutACodeAreDropped) {
    // Called without modifiers, and the answer is an empty result rather than a code of 0.
    for (SDL_Keycode sdl : {SDLK_UNKNOWN, SDLK_VOLUMEUP, SDLK_PRINTSCREEN, SDLK_F24})
        EXPECT_FALSE(SdlKeyMap::map(sdl)) << SDL_GetKeyName(sdl);
}

// Enter needs Alt, on either side and on the keypad too, and Alt needs Enter: Ctrl+Enter and Alt+A
// switch nothing. F11 works alone and with Shift.
TEST(SdlKeyMap, F11AndAltEnterAreTheFullScreenKeys) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        bool toggles;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LSHIFT, true},    {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},   {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_F12, KMOD_NONE, false},     {SDLK_a, KMOD_LALT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlKeyMap::togglesFullScreen(c.key, c.modifiers), c.toggles)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
}

} // namespace
