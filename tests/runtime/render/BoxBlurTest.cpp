// The blur against its definition: each pass replaces a byte by the rounded mean of the 2r+1 bytes of its channel
// around it along the row (then the column), zeros outside the image, three passes. The definition is computed
// directly here, window by window, on a copy of the image, so that any shortcut of the blur (running sums, rows
// kept back while the columns are written) must give the same bytes.
#include "runtime/render/BoxBlur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Image {
    int width, height, stride, channels;
    std::vector<uint8_t> bytes;
    uint8_t& at(int x, int y, int c) { return bytes[size_t(y) * size_t(stride) + size_t(x * channels + c)]; }
};

void referencePass(Image& image, int radius, bool alongRows) {
    if (radius <= 0) return;
    const Image before = image;
    const uint32_t window = uint32_t(2 * radius + 1);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < image.channels; ++c) {
                uint32_t sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int sx = alongRows ? x + d : x, sy = alongRows ? y : y + d;
                    if (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height)
                        sum += const_cast<Image&>(before).at(sx, sy, c);
                }
                image.at(x, y, c) = uint8_t((sum + window / 2) / window);
            }
}

struct Case {
    int width, height, channels, radiusX, radiusY;
};

TEST(BoxBlurTest, EveryPassIsTheRoundedMeanOfItsWindow) {
    const Case cases[] = {
        {1, 1, 1, 2, 2},   {7, 5, 1, 1, 1},  {37, 23, 4, 3, 2}, {37, 23, 1, 0, 4},
        {12, 40, 4, 5, 0}, {9, 6, 4, 10, 8}, {64, 3, 1, 2, 7},  {3, 64, 4, 7, 2},
    };
    std::mt19937 random(7);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " channels " << k.channels << " radii "
                                        << k.radiusX << "," << k.radiusY);
        // Rows padded past the pixels, as image surfaces are; the padding must come out untouched.
        Image image{k.width, k.height, k.width * k.channels + 5, k.channels, {}};
        image.bytes.resize(size_t(image.stride) * size_t(k.height));
        for (uint8_t& b : image.bytes)
            b = uint8_t(random() % 4 == 0 ? 0 : random() % 256);
        Image expected = image;
        for (int pass = 0; pass < rt::BoxBlur::kPasses; ++pass) {
            referencePass(expected, k.radiusX, true);
            referencePass(expected, k.radiusY, false);
        }
        rt::BoxBlur::blur(image.bytes.data(), k.width, k.height, image.stride, k.channels, k.radiusX, k.radiusY);
        EXPECT_EQ(image.bytes, expected.bytes);
    }
}

} // namespace
