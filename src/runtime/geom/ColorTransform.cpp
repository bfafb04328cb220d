/*
 * Stores a colour in the offsets, reads it back, and chains two transforms channel by channel.
 */
#include "runtime/geom/ColorTransform.h"

namespace rt {

void ColorTransform::setColor(uint32_t rgb) {
    // The alpha multiplier and offset keep their values, and bits above the low 24 are ignored.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

uint32_t ColorTransform::color() const {
    // Clamping keeps a channel from spilling into its neighbour: 300 reads as 255 and -5 as 0.
    auto c = [](double v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (c(redOffset) << 16) | (c(greenOffset) << 8) | c(blueOffset);
}

ColorTransform ColorTransform::operator*(const ColorTransform& in) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * in.redMultiplier;
    r.greenMultiplier = greenMultiplier * in.greenMultiplier;
    r.blueMultiplier = blueMultiplier * in.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // The inner offset is scaled too: multiplier 0.5 and offset 10 over an inner offset of 100
    // give 60.
    r.redOffset = redOffset + redMultiplier * in.redOffset;
    r.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
    r.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
    r.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
    return r;
}

} // namespace rt
