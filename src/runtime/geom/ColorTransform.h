#pragma once

#include <cstdint>

namespace rt {

// Per-channel multipliers and offsets applied to drawn colours: out = in * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Setting the colour makes every drawn pixel that RGB: multipliers 0, offsets the components.
    void setColor(uint32_t rgb);
    uint32_t color() const;
    // This transform applied after `inner`.
    ColorTransform operator*(const ColorTransform& inner) const;
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

} // namespace rt
