#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace rt::test {

// Builds a PCM WAV file in memory: a quiet sine of the given length, with an optional extra chunk before the data
// (real files often carry LIST or fact chunks there).
struct WavFormat {
    WavFormat(double lengthMs, int rate = 8000, int channels = 1, int bits = 16, std::string extraChunk = {})
        : lengthMs(lengthMs), rate(rate), channels(channels), bits(bits), extraChunk(std::move(extraChunk)) {}

    double lengthMs;
    int rate;
    int channels;
    int bits;
    std::string extraChunk; // body of a "LIST" chunk placed before "data"; none when empty
};

inline void appendLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

inline void appendTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

inline std::vector<uint8_t> makeWav(const WavFormat& wav) {
    int sampleBytes = wav.bits / 8;
    int blockAlign = wav.channels * sampleBytes;
    uint32_t frames = uint32_t(std::lround(wav.lengthMs * wav.rate / 1000.0));
    std::vector<uint8_t> data;
    for (uint32_t f = 0; f < frames; ++f) {
        double s = 0.25 * std::sin(2 * std::numbers::pi * 440.0 * f / wav.rate);
        for (int c = 0; c < wav.channels; ++c) {
            if (sampleBytes == 1)
                data.push_back(uint8_t(128 + std::lround(s * 127)));
            else
                appendLe(data, uint32_t(int32_t(std::lround(s * 32767))), 2);
        }
    }
    std::vector<uint8_t> out;
    appendTag(out, "RIFF");
    appendLe(out, 0, 4); // patched below
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    appendLe(out, 16, 4);
    appendLe(out, 1, 2); // PCM
    appendLe(out, uint32_t(wav.channels), 2);
    appendLe(out, uint32_t(wav.rate), 4);
    appendLe(out, uint32_t(wav.rate * blockAlign), 4);
    appendLe(out, uint32_t(blockAlign), 2);
    appendLe(out, uint32_t(wav.bits), 2);
    if (!wav.extraChunk.empty()) {
        appendTag(out, "LIST");
        appendLe(out, uint32_t(wav.extraChunk.size()), 4);
        out.insert(out.end(), wav.extraChunk.begin(), wav.extraChunk.end());
        if (wav.extraChunk.size() % 2) out.push_back(0); // chunks are padded to even lengths
    }
    appendTag(out, "data");
    appendLe(out, uint32_t(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t riffSize = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = uint8_t(riffSize >> (8 * i));
    return out;
}

inline std::vector<uint8_t> makeWav(double lengthMs) { return makeWav(WavFormat{lengthMs}); }

} // namespace rt::test
