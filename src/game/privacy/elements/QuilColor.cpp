/*
 * Brings colour texts to one numeric form before tinting, so "#FF0000" and "0xFF0000" both give
 * 16711680.
 */
#include "privacy/elements/QuilColor.h"

#include "privacy/GM.h"

#include "runtime/core/Value.h"

namespace game {

uint32_t QuilColor::parse(const std::string& text) {
    std::string number = !text.empty() && text[0] == '#' ? "0x" + text.substr(1) : text;
    return rt::Value(number).toUint32();
}

void QuilColor::tint(rt::DisplayObject& object, const std::string& text) { GM::setColorHex(object, parse(text)); }

} // namespace game
