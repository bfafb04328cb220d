#pragma once

#include <cstdint>
#include <string>

namespace rt {
class DisplayObject;
}

namespace game {

// Colours as popup descriptions write them: "#RRGGBB" or "0xRRGGBB" (or a decimal number). Pictures, vectors and
// the button's background take such a colour as a tint.
class QuilColor {
public:
    // A leading "#" becomes "0x", then the text is read as a number; a text that is no number gives 0 (black).
    static uint32_t parse(const std::string& text);
    // Tints the object: its red, green and blue multipliers become the colour's components (GM::setColorHex).
    static void tint(rt::DisplayObject& object, const std::string& text);
};

} // namespace game
