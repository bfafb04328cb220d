#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// Separable box blur of 8-bit channels, repeated to approximate a Gaussian (three passes of a box are within a few
// percent of one). Pixels past the edges count as zero (transparent), so the caller pads the buffer by reach().
class BoxBlur {
public:
    static constexpr int kPasses = 3;

    // The box radius of each pass for a blur amount in pixels (the width of the box a single pass would use):
    // three passes of radius r have the variance of one box of width `amount`.
    static int radiusFor(double amount);
    // How far the blur spreads from a pixel: kPasses * radius.
    static int reach(double amount) { return kPasses * radiusFor(amount); }

    // Blurs an image of `channels` bytes per pixel (1 for an alpha mask, 4 for premultiplied ARGB32) in place.
    static void blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY);

private:
    static void blurColumns(uint8_t* data, int width, int height, int stride, int channels, int radius,
                            std::vector<uint32_t>& sums, std::vector<uint8_t>& kept);
};

} // namespace rt
