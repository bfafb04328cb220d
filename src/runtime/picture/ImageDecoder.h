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
// or of another format is refused before a decoder runs; the decoded size is checked again. Needs no SDL_Init, and
// may run on any thread.
class ImageDecoder {
public:
    // Pictures wider or taller than this are refused.
    static constexpr int kMaxSide = 4096;
    // Byte counts over this are refused.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // The box a picture is to be shown in, in pixels; 0 × 0 for no bound.
    struct Fit {
        int width = 0;
        int height = 0;
    };

    // The picture as a bitmap (ARGB32, premultiplied), or what was wrong with the bytes. A picture larger than the
    // fit box is scaled down once, keeping its proportions, to fit inside it, so that what is kept costs what it
    // shows; while decoding, at most the decoded picture and one converted copy are in memory (a picture with alpha
    // is converted where it was decoded).
    static IoResult<std::shared_ptr<BitmapData>> decode(std::span<const uint8_t> bytes, Fit fit);
    static IoResult<std::shared_ptr<BitmapData>> decode(std::span<const uint8_t> bytes) {
        return decode(bytes, {0, 0});
    }

    // Frees what the decoders keep for the calling thread (SDL's text of the last error): a thread that decoded
    // calls it before it ends, as SDL does for its own threads; else that memory leaks with each such thread.
    static void endThread();
};

} // namespace rt
