#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

int BoxBlur::radiusFor(double amount) {
    if (!(amount > 1)) return 0;
    // One box of width w has variance (w² - 1) / 12; kPasses boxes of width w' add up to kPasses (w'² - 1) / 12.
    double width = std::sqrt((amount * amount - 1) / kPasses + 1);
    return std::max(1, int(std::lround((width - 1) / 2)));
}

// One pass along a line of `count` pixels `step` bytes apart, each channel separately. The running sum over a
// window of 2r+1 pixels, divided by the window size, with zeros outside the line.
void BoxBlur::blurLine(uint8_t* line, int count, int step, int channels, int radius, uint32_t* scratch) {
    const uint32_t window = uint32_t(2 * radius + 1);
    const uint32_t half = window / 2;
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < count; ++i)
            scratch[i] = line[size_t(i) * size_t(step) + size_t(c)];
        uint32_t sum = 0;
        for (int i = 0; i < std::min(radius, count); ++i)
            sum += scratch[i];
        for (int i = 0; i < count; ++i) {
            int enter = i + radius, leave = i - radius - 1;
            if (enter < count) sum += scratch[enter];
            if (leave >= 0) sum -= scratch[leave];
            line[size_t(i) * size_t(step) + size_t(c)] = uint8_t((sum + half) / window);
        }
    }
}

void BoxBlur::blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY) {
    std::vector<uint32_t> scratch(size_t(std::max(width, height)));
    for (int pass = 0; pass < kPasses; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y)
                blurLine(data + size_t(y) * size_t(stride), width, channels, channels, radiusX, scratch.data());
        if (radiusY > 0)
            for (int x = 0; x < width; ++x)
                blurLine(data + size_t(x) * size_t(channels), height, stride, channels, radiusY, scratch.data());
    }
}

} // namespace rt
