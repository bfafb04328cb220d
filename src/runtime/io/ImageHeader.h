#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rt {

// The format and size a picture declares, read from its first bytes before any decoder sees it, so that
// unknown formats and oversized pictures are refused without decoding. Only the four formats the game downloads
// are recognised.
struct ImageHeader {
    enum class Format { Png, Jpeg, Gif, WebP };

    Format format;
    int width;
    int height;

    // The header of PNG, JPEG, GIF or WebP bytes; none for anything else or a header cut short. For GIF the size
    // is the larger of the logical screen and the first image; for JPEG the first frame header's.
    static std::optional<ImageHeader> read(std::span<const uint8_t> bytes);
    // The decoder type name SDL_image knows the format by.
    static const char* decoderType(Format format);
};

} // namespace rt
