/*
 * Assembles WAV and Ogg streams in memory and checks the format detected and the length in
 * milliseconds read from them. WAV bytes come from makeWav; Ogg streams are stacked from oggPage,
 * with a Vorbis identification packet in the first page. An empty optional means that no length
 * could be read, which differs from a valid file of 0 ms.
 */
#include "runtime/sound/SoundFormat.h"

#include "runtime/sound/WavFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

using test::makeWav;
using test::WavFormat;

TEST(SoundFormatTest, WavLengthFromHeaderAcrossFormats) {
    struct Case {
        WavFormat wav;
        double expectedMs;
    };
    const std::vector<Case> cases = {
        {{250, 8000, 1, 16}, 250},
        {{1000, 44100, 2, 16}, 1000},
        {{500, 22050, 1, 8}, 500},
        {{40, 16000, 2, 8}, 40},
        // An odd-sized chunk before the data: the walk must honour the pad byte.
        {{300, 11025, 1, 16, "INFOabc"}, 300},
        {{0, 8000, 1, 16}, 0},
    };
    for (const auto& c : cases) {
        auto bytes = makeWav(c.wav);
        SCOPED_TRACE(std::to_string(c.wav.rate) + " Hz, " + std::to_string(c.wav.channels) + " ch");
        EXPECT_EQ(SoundFormat::detect(bytes), SoundFormat::Kind::Wav);
        auto length = SoundFormat::lengthMs(bytes);
        ASSERT_TRUE(length.has_value());
        // Files hold whole frames, so the length can be slightly off: 300 ms at 11025 Hz is 3307.5
        // frames, rounded to 3308, or about 300.05 ms.
        EXPECT_NEAR(*length, c.expectedMs, 0.2);
    }
}

TEST(SoundFormatTest, TruncatedWavPlaysWhatItHolds) {
    auto bytes = makeWav(WavFormat{1000, 8000, 1, 16});
    // The file has 44 header bytes and 16000 data bytes. 16044 / 2 + 1 = 8023 bytes leave 7979 of
    // data, about 498.7 ms, although the header still promises 1000.
    bytes.resize(bytes.size() / 2 + 1); // cut inside the data, mid-sample
    auto length = SoundFormat::wavLengthMs(bytes);
    ASSERT_TRUE(length.has_value());
    EXPECT_GT(*length, 400);
    EXPECT_LT(*length, 500);
}

TEST(SoundFormatTest, MalformedBytesHaveNoLength) {
    auto wav = makeWav(200);
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(wav.begin(), wav.begin() + 20),  // header cut inside "fmt "
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, // no chunks at all
        std::vector<uint8_t>(64, 0xAB),
    };
    // The format fields start at offset 20: two of 2 bytes, then the sample rate at 24 and the
    // byte rate at 28.
    auto noRate = wav;
    for (int i = 28; i < 32; ++i)
        noRate[i] = 0; // byte rate 0
    bad.push_back(noRate);
    auto huge = wav;
    huge[16] = 0xFF, huge[17] = 0xFF, huge[18] = 0xFF, huge[19] = 0x7F; // "fmt " claims 2 GB
    bad.push_back(huge);
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(SoundFormat::lengthMs(bad[i]).has_value());
    }
}

// An OGG page as the container lays it out; the checksum is not read by the length parser, so it stays 0.
std::vector<uint8_t> oggPage(uint64_t granule, const std::string& body, uint8_t flags = 0) {
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
    // appendLe takes 32 bits at a time, so the 64-bit granule goes out as two halves, low half
    // first.
    test::appendLe(page, uint32_t(granule), 4);
    test::appendLe(page, uint32_t(granule >> 32), 4);
    test::appendLe(page, 0x1234, 4); // serial
    test::appendLe(page, 0, 4);      // sequence
    test::appendLe(page, 0, 4);      // checksum
    page.push_back(1);               // one segment
    // The size must stay below 255: it has a single byte, and in Ogg a segment of 255 means that
    // the packet continues.
    page.push_back(uint8_t(body.size()));
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

std::string vorbisIdPacket(uint32_t rate) {
    // The hex escape stops at v, which is no hex digit, so this is the byte 1 followed by six
    // letters.
    std::string packet = "\x01vorbis";
    // Built by count because a zero inside a literal would end the string there.
    packet += std::string(4, '\0'); // version
    packet += '\x01';               // channels
    for (int i = 0; i < 4; ++i)
        packet += char(rate >> (8 * i));
    packet += std::string(13, '\0'); // bitrates, block sizes, framing
    return packet;
}

std::vector<uint8_t> oggStream(uint32_t rate, const std::vector<uint64_t>& granules) {
    // Flag 0x02 marks the first page of a stream.
    std::vector<uint8_t> out = oggPage(0, vorbisIdPacket(rate), 0x02);
    for (uint64_t g : granules) {
        auto page = oggPage(g, std::string(40, 'x'));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

TEST(SoundFormatTest, OggVorbisLengthFromLastGranule) {
    struct Case {
        uint32_t rate;
        std::vector<uint64_t> granules;
        double expectedMs;
    };
    // A granule is the running sample total at the end of its page, so the last valid one gives
    // the length: 11025 / 22050 Hz is 500 ms.
    const std::vector<Case> cases = {
        {22050, {4096, 11025}, 500},
        {44100, {44100 * 30}, 30000},
        // The last page ends no packet (granule -1): the one before it counts.
        {48000, {24000, ~uint64_t(0)}, 500},
    };
    for (const auto& c : cases) {
        auto bytes = oggStream(c.rate, c.granules);
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(SoundFormat::detect(bytes), SoundFormat::Kind::OggVorbis);
        auto length = SoundFormat::lengthMs(bytes);
        ASSERT_TRUE(length.has_value());
        EXPECT_NEAR(*length, c.expectedMs, 0.01);
    }
}

TEST(SoundFormatTest, OggWithoutVorbisIsUnknown) {
    // Same container with another codec's header, so finding OggS alone must not count as Vorbis.
    auto opus = oggPage(0, std::string("OpusHead") + std::string(11, '\0'), 0x02);
    auto tail = oggPage(48000, "x");
    opus.insert(opus.end(), tail.begin(), tail.end());
    EXPECT_EQ(SoundFormat::detect(opus), SoundFormat::Kind::Unknown);
    EXPECT_FALSE(SoundFormat::lengthMs(opus).has_value());
    // A Vorbis header cut short.
    auto cut = oggStream(22050, {11025});
    // The page header takes 28 bytes; signature, version and channel count take 12 more. The cut
    // therefore falls just before the sample rate.
    cut.resize(40);
    EXPECT_FALSE(SoundFormat::lengthMs(cut).has_value());
}

} // namespace
} // namespace rt
