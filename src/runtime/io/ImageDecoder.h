#pragma once

#include "runtime/io/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace rt {

class BitmapData;

// Turns the bytes of a downloaded picture (PNG, JPEG or WebP) into a bitmap, through SDL_image's decoders.
// The bytes are untrusted: the format and size they declare are checked first (ImageHeader) and anything too big
// or of another format is refused before a decoder runs; the decoded size is checked again. Needs no SDL_Init.
class ImageDecoder {
public:
    // Pictures wider or taller than this are refused.
    static constexpr int kMaxSide = 4096;
    // Byte counts over this are refused.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // The picture as a bitmap (ARGB32, premultiplied), or what was wrong with the bytes.
    static IoResult<std::shared_ptr<BitmapData>> decode(std::span<const uint8_t> bytes);
};

} // namespace rt
