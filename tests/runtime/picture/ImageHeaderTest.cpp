/*
 * Checks that ImageHeader::read takes format and size from the header bytes of PNG, JPEG and WebP
 * data, and gives an empty result for data it refuses. Small builders assemble byte vectors that
 * hold headers but no pixel data. One table lists accepted headers with their sizes; the other
 * lists foreign, cut or inconsistent data, partly made by altering what a builder returned, so
 * those cases depend on the builders' exact byte layout.
 */
#include "runtime/picture/ImageHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rt;
using Format = ImageHeader::Format;

namespace {

// Takes ints so that a list can mix characters and numbers. Values must lie within 0 to 255, since
// the conversion to bytes drops higher bits silently.
std::vector<uint8_t> bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }
void append(std::vector<uint8_t>& to, const std::string& text) { to.insert(to.end(), text.begin(), text.end()); }
void append(std::vector<uint8_t>& to, std::initializer_list<int> values) {
    to.insert(to.end(), values.begin(), values.end());
}

// Sizes are stored high byte first. The CRC fields are zeros, so the accepted cases also show that
// read does not verify checksums.
std::vector<uint8_t> png(uint32_t width, uint32_t height) {
    auto b = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    append(b, "IHDR");
    for (uint32_t v : {width, height})
        append(b, {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
    append(b, {8, 6, 0, 0, 0, 0, 0, 0, 0}); // the rest of IHDR and its CRC
    // The end chunk takes exactly 12 bytes: length, type and CRC of 4 each. Tests below cut 12
    // bytes to remove it, so nothing may be appended after it.
    append(b, {0, 0, 0, 0});
    append(b, "IEND");
    append(b, {0, 0, 0, 0});
    return b;
}

// A segment length counts its own two bytes, so 6 covers the length and the four letters. The
// frame header declares 0x11 = 17 = 8 + 3 * 3 bytes for three components, but the data ends after
// the component count.
std::vector<uint8_t> jpeg(int width, int height) {
    // Start of image, an APP0 segment to walk over, then the frame header (SOF2, progressive).
    auto b = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xC2, 0x00, 0x11, 8});
    // Height comes before width, each high byte first.
    append(b, {height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3});
    return b;
}

std::vector<uint8_t> gif(int screenWidth, int screenHeight, int imageWidth, int imageHeight) {
    std::vector<uint8_t> b;
    append(b, "GIF89a");
    append(b, {screenWidth & 0xFF, screenWidth >> 8, screenHeight & 0xFF, screenHeight >> 8, 0x80, 0, 0});
    append(b, {0, 0, 0, 255, 255, 255});       // two-colour global table
    append(b, {0x21, 0xF9, 4, 1, 0, 0, 0, 0}); // graphic control extension
    append(b, {0x2C, 0, 0, 0, 0, imageWidth & 0xFF, imageWidth >> 8, imageHeight & 0xFF, imageHeight >> 8, 0});
    return b;
}

// The chunk name must be four characters, hence the trailing space in "VP8 ". Both size fields
// stay zero, and the payload starts at offset 20.
std::vector<uint8_t> webp(const std::string& chunk, std::initializer_list<int> payload) {
    std::vector<uint8_t> b;
    append(b, "RIFF");
    append(b, {0, 0, 0, 0});
    append(b, "WEBP");
    append(b, chunk);
    append(b, {0, 0, 0, 0});
    append(b, payload);
    // Pads with zeros to at least 32 bytes; a five-byte payload alone would end at 25.
    b.resize(std::max<size_t>(b.size(), 32));
    return b;
}

// The extended WebP stores each size less one in three bytes, low byte first: 0x1387 = 4999 gives
// 5000, and 0x0F gives 16. The lossless bits are 0xC4063, stored as 0x63 (99), 0x40, 0x0C, 0. The
// lossy sizes follow the start code 9D 01 2A: 0x0320 = 800 and 0x0258 = 600.
TEST(ImageHeader, DeclaredFormatAndSizeAreReadBeforeDecoding) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        Format format;
        int width, height;
    } cases[] = {
        {"png", png(640, 480), Format::Png, 640, 480},
        {"png huge", png(100000, 3), Format::Png, 100000, 3},
        {"jpeg", jpeg(1200, 900), Format::Jpeg, 1200, 900},
        {"webp extended", webp("VP8X", {0, 0, 0, 0, 0x87, 0x13, 0, 0x0F, 0, 0}), Format::WebP, 5000, 16},
        // 14-bit fields: width-1 = 99, height-1 = 49 → bits 99 | 49 << 14.
        {"webp lossless", webp("VP8L", {0x2F, 99, 0x40, 0x0C, 0}), Format::WebP, 100, 50},
        {"webp lossy", webp("VP8 ", {0, 0, 0, 0x9D, 0x01, 0x2A, 0x20, 0x03, 0x58, 0x02}), Format::WebP, 800, 600},
    };
    for (const auto& c : cases) {
        auto header = ImageHeader::read(c.data);
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->format, c.format) << c.what;
        EXPECT_EQ(header->width, c.width) << c.what;
        EXPECT_EQ(header->height, c.height) << c.what;
    }
}

TEST(ImageHeader, OtherFormatsAndCutHeadersAreNotRecognised) {
    auto cutPng = png(10, 10);
    // Keeps signature (8), chunk length (4), type (4) and width (4), so the data ends just before
    // the height.
    cutPng.resize(20);
    auto cutJpeg = jpeg(10, 10);
    // Removes the component count and both width bytes.
    cutJpeg.resize(cutJpeg.size() - 3);
    std::vector<uint8_t> bmp;
    append(bmp, "BM");
    // Long enough that the refusal cannot be due to a short input.
    bmp.resize(64);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"bmp", bmp},
        {"cut png", cutPng},
        {"cut jpeg", cutJpeg},
        {"gif (not decoded at all)", gif(20, 10, 8, 8)},
        // An image data chunk that claims more bytes than follow: the decoder took most of a minute over it.
        {"png chunk longer than the bytes",
         [] {
             auto b = png(72, 72);
             b.resize(b.size() - 12); // no end chunk: an IDAT of 2 GB instead
             append(b, {0x7F, 0xFF, 0xFF, 0xF0});
             append(b, "IDAT");
             append(b, {1, 2, 3, 4});
             return b;
         }()},
        {"png without its end chunk",
         [] {
             auto b = png(10, 10);
             b.resize(b.size() - 12);
             return b;
         }()},
        // A frame header of precision 17 and 60 components in 8 bytes: the decoder leaked on it (found by fuzzing).
        {"jpeg frame header the format does not allow",
         bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x08, 0x11, 0x07, 0x07, 0x20, 0x01, 0x3C, 0x73, 0x76, 0x67})},
        {"jpeg frame header of five components",
         [] {
             auto b = jpeg(10, 10);
             // Offset 13 is the low byte of the frame header's length. It is set to 23 to agree
             // with five components, so the count itself is what must be refused.
             b[13] = 8 + 3 * 5;
             b.back() = 5;
             return b;
         }()},
        // The decoder leaks on a file that declares more bytes than it holds (found by fuzzing).
        {"webp cut short",
         [] {
             auto b = webp("VP8L", {0x2F, 99, 0x40, 0x0C, 0});
             // Offset 4 is the low byte of the RIFF size: the file now claims 64 bytes while the
             // builder made 32.
             b[4] = 0x40;
             return b;
         }()},
        {"zero-sized png", png(0, 10)},
        {"jpeg scan before frame", bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0, 0})},
        {"webp unknown chunk", webp("VP9 ", {1, 2, 3})},
    };
    for (const auto& [what, data] : cases)
        EXPECT_FALSE(ImageHeader::read(data)) << what;
}

} // namespace
