#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rt {

// The format and size a picture declares, read from its first bytes before any decoder sees it, so that
// unknown formats and oversized pictures are refused without decoding. Only the three formats the game decodes
// are recognised.
struct ImageHeader {
    enum class Format { Png, Jpeg, WebP };

    Format format;
    int width;
    int height;

    // The header of PNG, JPEG or WebP bytes; none for anything else, a header cut short, a PNG whose chunks do not
    // all lie within the bytes, a JPEG frame header the format does not allow, or a WebP that declares more bytes
    // than it holds. For JPEG the first frame header's size. GIF is not among them: the
    // system's GIF decoder corrupts memory on malformed files (found by fuzzing), and no header check foresees
    // every case, so GIF pictures from outside are refused like any other unknown bytes.
    static std::optional<ImageHeader> read(std::span<const uint8_t> bytes);
    // The decoder type name SDL_image knows the format by.
    static const char* decoderType(Format format);
};

} // namespace rt
