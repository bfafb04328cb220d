#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rt {

// Reads the length of a sound from its container without decoding it: a WAV's format and data chunks, an OGG
// Vorbis stream's sample rate and last granule position. Bounded by the bytes given; malformed input gives none.
class SoundFormat {
public:
    enum class Kind { Wav, OggVorbis, Unknown };

    static Kind detect(std::span<const uint8_t> bytes);
    // Length of one pass in milliseconds, for either kind.
    static std::optional<double> lengthMs(std::span<const uint8_t> bytes);
    static std::optional<double> wavLengthMs(std::span<const uint8_t> bytes);
    static std::optional<double> oggVorbisLengthMs(std::span<const uint8_t> bytes);
};

} // namespace rt
