#include "runtime/picture/ImageHeader.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

using Bytes = std::span<const uint8_t>;

uint32_t be16(Bytes b, size_t at) { return (uint32_t(b[at]) << 8) | b[at + 1]; }
uint32_t be32(Bytes b, size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
uint32_t le16(Bytes b, size_t at) { return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8); }
uint32_t le24(Bytes b, size_t at) { return le16(b, at) | (uint32_t(b[at + 2]) << 16); }
bool startsWith(Bytes b, size_t at, const char* text) {
    size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

std::optional<ImageHeader> sized(ImageHeader::Format format, uint32_t width, uint32_t height) {
    // Sizes beyond int are refused by the caller's bound anyway; clamp so the arithmetic stays defined.
    auto clamp = [](uint32_t v) { return int(std::min<uint32_t>(v, 1u << 30)); };
    if (width == 0 || height == 0) return std::nullopt;
    return ImageHeader{format, clamp(width), clamp(height)};
}

std::optional<ImageHeader> readPng(Bytes b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || !startsWith(b, 12, "IHDR")) return std::nullopt;
    // Every chunk (length, type, data, CRC) must lie within the bytes, up to the end chunk. The decoder spends most
    // of a minute on a few hundred bytes whose image data chunk claims gigabytes (found by fuzzing); a file cut
    // short cannot decode whole anyway.
    for (size_t at = 8;;) {
        if (at + 12 > b.size()) return std::nullopt;
        const uint64_t length = be32(b, at);
        if (length > 0x7FFFFFFFu || at + 12 + length > b.size()) return std::nullopt;
        if (startsWith(b, at + 4, "IEND")) break;
        at += 12 + size_t(length);
    }
    return sized(ImageHeader::Format::Png, be32(b, 16), be32(b, 20));
}

bool isFrameHeader(uint8_t marker) {
    // SOF0-SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> readJpeg(Bytes b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    // Segments: FF, marker, big-endian length (counting itself), content. The frame header comes before the scan.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt; // scan or end before any frame header
        uint32_t length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (isFrameHeader(marker)) {
            // Length, precision, height, width, the component count, then three bytes a component. A frame header
            // the format does not allow (a precision other than 8, 12 or 16, more than four components, a length
            // that disagrees with them) cannot decode, and the decoder leaks on its way out (found by fuzzing).
            if (at + 10 > b.size()) return std::nullopt;
            const uint8_t precision = b[at + 4], components = b[at + 9];
            if (precision != 8 && precision != 12 && precision != 16) return std::nullopt;
            if (components < 1 || components > 4 || length != 8 + 3u * components) return std::nullopt;
            return sized(ImageHeader::Format::Jpeg, be16(b, at + 7), be16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageHeader> readWebP(Bytes b) {
    if (b.size() < 30 || !startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WEBP")) return std::nullopt;
    // A file that declares more than it holds is cut short: it cannot decode, and the decoder leaks on it.
    if (uint64_t(le16(b, 4)) + (uint64_t(le16(b, 6)) << 16) + 8 > b.size()) return std::nullopt;
    if (startsWith(b, 12, "VP8X")) // extended: 24-bit canvas width and height minus one
        return sized(ImageHeader::Format::WebP, le24(b, 24) + 1, le24(b, 27) + 1);
    if (startsWith(b, 12, "VP8L")) { // lossless: signature 0x2F, then 14 bits each of width and height minus one
        if (b[20] != 0x2F) return std::nullopt;
        uint32_t bits = le16(b, 21) | (uint32_t(le16(b, 23)) << 16);
        return sized(ImageHeader::Format::WebP, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (startsWith(b, 12, "VP8 ")) { // lossy: frame tag, start code 9D 01 2A, 14-bit width and height
        if (b[23] != 0x9D || b[24] != 0x01 || b[25] != 0x2A) return std::nullopt;
        return sized(ImageHeader::Format::WebP, le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF);
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> ImageHeader::read(std::span<const uint8_t> bytes) {
    if (auto png = readPng(bytes)) return png;
    if (auto jpeg = readJpeg(bytes)) return jpeg;
    return readWebP(bytes);
}

const char* ImageHeader::decoderType(Format format) {
    switch (format) {
    case Format::Png:
        return "PNG";
    case Format::Jpeg:
        return "JPG";
    case Format::WebP:
        return "WEBP";
    }
    return "";
}

} // namespace rt
