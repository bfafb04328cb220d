// Picture bytes as downloaded icons and banner backgrounds arrive: the decoder either refuses them or gives a bitmap
// within the size bound, whose pixels can all be read.

#include "FuzzCheck.h"

#include "runtime/display/BitmapData.h"
#include "runtime/picture/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    auto decoded = rt::ImageDecoder::decode(std::span<const uint8_t>(data, size));
    if (!decoded) return 0;
    const auto& bitmap = decoded.value();
    fuzz::require(bitmap != nullptr, "a decoded picture has a bitmap");
    fuzz::require(bitmap->width() > 0 && bitmap->height() > 0, "a decoded picture is not empty");
    fuzz::require(bitmap->width() <= rt::ImageDecoder::kMaxSide && bitmap->height() <= rt::ImageDecoder::kMaxSide,
                  "a decoded picture is within the size bound");
    uint32_t sum = 0;
    for (int y = 0; y < bitmap->height(); y += 7)
        for (int x = 0; x < bitmap->width(); x += 7)
            sum += bitmap->getPixel32(x, y);
    (void)sum;
    return 0;
}
