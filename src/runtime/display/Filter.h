#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

// A drop shadow under the drawn pixels: offset by distance along angle (degrees), blurred, coloured.
struct DropShadowFilter {
    double distance = 4, angle = 45;
    uint32_t color = 0x000000;
    double alpha = 1, blurX = 4, blurY = 4, strength = 1;
    bool inner = false, knockout = false, hideObject = false;
    bool operator==(const DropShadowFilter&) const = default;
};

// A coloured glow around (or inside) the drawn pixels.
struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1, blurX = 6, blurY = 6, strength = 2;
    bool inner = false, knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

// A blur of the drawn pixels.
struct BlurFilter {
    double blurX = 4, blurY = 4;
    bool operator==(const BlurFilter&) const = default;
};

using Filter = std::variant<DropShadowFilter, GlowFilter, BlurFilter>;
using FilterList = std::vector<Filter>;

} // namespace rt
