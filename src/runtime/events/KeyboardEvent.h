#pragma once

#include "runtime/events/Event.h"

#include <cstdint>

namespace rt {

// Key codes of the keys the game knows by name.
namespace Keyboard {
constexpr uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ESCAPE = 27, SPACE = 32;
constexpr uint32_t LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
// Device keys: back (Escape on desktop), menu and search.
constexpr uint32_t BACK = 16777238, MENU = 16777234, SEARCH = 16777247;
} // namespace Keyboard

// A key press or release, sent to the stage; cancelable so listeners can stop the key's default action.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0)
        : Event(std::move(type), true, true), keyCode(keyCode), charCode(charCode) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }

    uint32_t keyCode;
    uint32_t charCode;
    bool ctrlKey = false, shiftKey = false, altKey = false;
};

} // namespace rt
