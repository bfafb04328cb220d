#include "runtime/sound/SoundFormat.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

uint32_t readLe32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t readLe16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

uint64_t readLe64(std::span<const uint8_t> b, size_t at) {
    return uint64_t(readLe32(b, at)) | uint64_t(readLe32(b, at + 4)) << 32;
}

bool hasTag(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// The OGG page header: "OggS", version, flags, granule (8), serial (4), sequence (4), checksum (4), segment count,
// then the segment table.
constexpr size_t kPageHeader = 27;

bool isPageAt(std::span<const uint8_t> b, size_t at) { return hasTag(b, at, "OggS") && at + kPageHeader <= b.size(); }

// The sample rate from the Vorbis identification packet, which must open the stream's first page.
std::optional<uint32_t> vorbisRate(std::span<const uint8_t> b) {
    if (!isPageAt(b, 0)) return std::nullopt;
    size_t segments = b[26];
    size_t packet = kPageHeader + segments;
    // packet type 1, "vorbis", version (4), channels (1), rate (4)
    if (!hasTag(b, packet, "\x01vorbis") || packet + 16 > b.size()) return std::nullopt;
    uint32_t rate = readLe32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    return rate;
}

} // namespace

SoundFormat::Kind SoundFormat::detect(std::span<const uint8_t> bytes) {
    if (hasTag(bytes, 0, "RIFF") && hasTag(bytes, 8, "WAVE")) return Kind::Wav;
    if (vorbisRate(bytes)) return Kind::OggVorbis;
    return Kind::Unknown;
}

std::optional<double> SoundFormat::lengthMs(std::span<const uint8_t> bytes) {
    switch (detect(bytes)) {
    case Kind::Wav:
        return wavLengthMs(bytes);
    case Kind::OggVorbis:
        return oggVorbisLengthMs(bytes);
    case Kind::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<double> SoundFormat::wavLengthMs(std::span<const uint8_t> bytes) {
    if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) return std::nullopt;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    // Chunks: a four-letter id, a 32-bit size, the body padded to an even length.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = readLe32(bytes, at + 4);
        size_t body = at + 8;
        if (hasTag(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            byteRate = readLe32(bytes, body + 8);
            blockAlign = readLe16(bytes, body + 12);
        } else if (hasTag(bytes, at, "data")) {
            if (byteRate == 0 || blockAlign == 0) return std::nullopt;
            // A truncated file plays what it holds.
            uint64_t available = std::min<uint64_t>(size, bytes.size() - body);
            uint64_t frames = available / blockAlign;
            return double(frames * blockAlign) * 1000.0 / byteRate;
        }
        at = body + uint64_t(size) + (size & 1);
    }
    return std::nullopt;
}

std::optional<double> SoundFormat::oggVorbisLengthMs(std::span<const uint8_t> bytes) {
    auto rate = vorbisRate(bytes);
    if (!rate) return std::nullopt;
    // The last page with a granule position tells how many samples the stream holds.
    for (size_t at = bytes.size() >= kPageHeader ? bytes.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (!isPageAt(bytes, at) || bytes[at + 4] != 0) continue;
        uint64_t granule = readLe64(bytes, at + 6);
        if (granule == ~uint64_t(0)) continue; // a page on which no packet ends
        return double(granule) * 1000.0 / *rate;
    }
    return std::nullopt;
}

} // namespace rt
