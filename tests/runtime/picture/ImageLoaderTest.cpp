#include "runtime/picture/ImageLoader.h"

#include "runtime/display/BitmapData.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/StatusEvent.h"
#include "runtime/io/IoFixtures.h"
#include "runtime/picture/ImageDecoder.h"
#include "runtime/picture/PictureWorker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace rt;

namespace {

// A 3 x 2 PNG drawn through Cairo: opaque red, green, blue on top; half-transparent orange, clear, opaque black.
std::vector<uint8_t> pngFixture() {
    BitmapData bitmap(3, 2, true, 0);
    const uint32_t pixels[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0x80FF8000, 0x00000000, 0xFF000000}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.setPixel32(x, y, pixels[y][x]);
    return bitmap.encodePNG();
}

// A 16 x 16 JPEG of one orange colour, written by SDL_image's encoder.
std::vector<uint8_t> jpegFixture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFFFF8000);
    std::vector<uint8_t> out(64 * 1024);
    SDL_RWops* sink = SDL_RWFromMem(out.data(), int(out.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(surface, sink, 0, 90), 0) << IMG_GetError();
    out.resize(size_t(SDL_RWtell(sink)));
    SDL_RWclose(sink);
    SDL_FreeSurface(surface);
    return out;
}

// A well-formed 1 x 1 GIF whose one pixel is the first colour of its table (red).
std::vector<uint8_t> gifFixture() {
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0};
    // Image descriptor, LZW minimum code size 2, the codes clear, 0, end in one sub-block, then the trailer.
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
    return b;
}

// A PNG header that declares a size, without any picture behind it.
std::vector<uint8_t> pngHeaderOfSize(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});                  // the rest of IHDR and its CRC
    b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0}); // the end chunk
    return b;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Loads through an ImageLoader in a fresh run and gives the bitmap, or the error text.
struct Outcome {
    std::shared_ptr<BitmapData> bitmap;
    std::vector<uint8_t> png;
    std::string error;
    std::vector<std::string> events;
};

Outcome loadWith(const std::function<void(ImageLoader&)>& start) {
    HeadlessRuntime run;
    ImageLoader loader;
    Outcome outcome;
    loader.addEventListener(StatusEvent::HTTP_STATUS, [&](Event& e) {
        outcome.events.push_back("httpStatus " + std::to_string(static_cast<StatusEvent&>(e).status));
    });
    loader.addEventListener(Event::COMPLETE, [&](Event&) {
        outcome.events.push_back("complete");
        outcome.bitmap = loader.bitmapData();
        outcome.png = loader.encodedPng();
    });
    loader.addEventListener(IOErrorEvent::IO_ERROR, [&](Event& e) {
        outcome.events.push_back("ioError");
        outcome.error = static_cast<IOErrorEvent&>(e).text;
    });
    start(loader);
    EXPECT_TRUE(outcome.events.empty()) << "answers come between ticks, not inside the call";
    EXPECT_TRUE(iotest::runUntil(run, [&] { return outcome.bitmap || !outcome.error.empty(); }));
    return outcome;
}

Outcome loadBytes(std::vector<uint8_t> bytes) {
    return loadWith([&](ImageLoader& loader) { loader.loadBytes(std::move(bytes)); });
}

TEST(ImageLoader, PngDecodesToItsPixels) {
    Outcome outcome = loadBytes(pngFixture());
    ASSERT_TRUE(outcome.bitmap) << outcome.error;
    ASSERT_EQ(outcome.bitmap->width(), 3);
    ASSERT_EQ(outcome.bitmap->height(), 2);
    EXPECT_EQ(outcome.bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(outcome.bitmap->getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(outcome.bitmap->getPixel32(2, 0), 0xFF0000FFu);
    EXPECT_TRUE(near(outcome.bitmap->getPixel32(0, 1), 0x80FF8000, 2)) << std::hex << outcome.bitmap->getPixel32(0, 1);
    EXPECT_EQ(outcome.bitmap->getPixel32(1, 1) >> 24, 0u);
    EXPECT_EQ(outcome.bitmap->getPixel32(2, 1), 0xFF000000u);
    EXPECT_EQ(outcome.events, std::vector<std::string>{"complete"});
}

TEST(ImageLoader, JpegDecodesToo) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int size;
        uint32_t pixel;
        int tolerance;
    } cases[] = {
        {"jpeg", jpegFixture(), 16, 0xFFFF8000, 8},
    };
    for (const auto& c : cases) {
        Outcome outcome = loadBytes(c.bytes);
        ASSERT_TRUE(outcome.bitmap) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.bitmap->width(), c.size) << c.what;
        uint32_t pixel = outcome.bitmap->getPixel32(c.size / 2, c.size / 2);
        EXPECT_TRUE(near(pixel, c.pixel, c.tolerance)) << c.what << ": " << std::hex << pixel;
    }
}

TEST(ImageLoader, GarbageAndOversizedPicturesAreRefused) {
    auto cutPng = pngFixture();
    cutPng.resize(cutPng.size() / 2);
    std::vector<uint8_t> bmp = {'B', 'M'};
    bmp.resize(100);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"not a whole PNG, JPEG or WebP picture", {'<', 'h', 't', 'm', 'l', '>'}},
        {"not a whole PNG, JPEG or WebP picture", bmp},
        // Even a well-formed GIF: the system's GIF decoder is not safe on malformed ones.
        {"not a whole PNG, JPEG or WebP picture", gifFixture()},
        {"picture too large: 4097x16", pngHeaderOfSize(4097, 16)},
        {"picture too large: 16x100000", pngHeaderOfSize(16, 100000)},
        {"not a whole PNG, JPEG or WebP picture", cutPng},
        {"cannot decode picture", pngHeaderOfSize(16, 16)}, // whole, but without image data
        {"picture too large: 16777217 bytes", std::vector<uint8_t>(ImageDecoder::kMaxBytes + 1, 0)},
    };
    for (const auto& [error, bytes] : cases) {
        Outcome outcome = loadBytes(bytes);
        EXPECT_FALSE(outcome.bitmap) << error;
        EXPECT_EQ(outcome.error.substr(0, std::string(error).size()), error);
        EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"}) << error;
    }
}

TEST(ImageLoader, PicturesLoadFromAnAddress) {
    const auto png = pngFixture();
    iotest::TestServer server([&](httplib::Server& s) {
        s.Get("/icon.png", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not a picture</html>", "text/html");
        });
    });
    Outcome loaded = loadWith([&](ImageLoader& loader) { loader.load(server.url("/icon.png")); });
    ASSERT_TRUE(loaded.bitmap) << loaded.error;
    EXPECT_EQ(loaded.bitmap->getPixel32(2, 0), 0xFF0000FFu);
    EXPECT_EQ(loaded.events, (std::vector<std::string>{"httpStatus 200", "complete"}));

    Outcome missing = loadWith([&](ImageLoader& loader) { loader.load(server.url("/none.png")); });
    EXPECT_EQ(missing.error, "HTTP status 404");
    EXPECT_EQ(missing.events, (std::vector<std::string>{"httpStatus 404", "ioError"}));

    Outcome notPicture = loadWith([&](ImageLoader& loader) { loader.load(server.url("/page")); });
    EXPECT_EQ(notPicture.error, "not a whole PNG, JPEG or WebP picture");
}

TEST(ImageLoader, CloseDropsTheAnswer) {
    HeadlessRuntime run;
    ImageLoader loader;
    int events = 0;
    loader.addEventListener(Event::COMPLETE, [&](Event&) { ++events; });
    loader.addEventListener(IOErrorEvent::IO_ERROR, [&](Event&) { ++events; });
    loader.loadBytes(pngFixture());
    EXPECT_TRUE(loader.loading());
    loader.close();
    EXPECT_FALSE(loader.loading());
    // Whether or not the worker got to the job, nothing of it arrives.
    EXPECT_TRUE(iotest::runUntil(run, [] { return PictureWorker::current().pending() == 0; }));
    run.advanceFrames(2);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(loader.bitmapData());
}

// Loading again while the worker decodes the first picture: only the second one answers.
TEST(ImageLoader, ALoadWhileDecodingReplacesTheFirst) {
    HeadlessRuntime run;
    ImageLoader loader;
    std::vector<int> widths;
    loader.addEventListener(Event::COMPLETE, [&](Event&) { widths.push_back(loader.bitmapData()->width()); });
    loader.loadBytes(BitmapData(600, 600, true, 0xFF102030).encodePNG());
    EXPECT_TRUE(loader.decoding());
    loader.loadBytes(pngFixture());
    ASSERT_TRUE(iotest::runUntil(run, [&] { return !widths.empty() && PictureWorker::current().pending() == 0; }));
    run.advanceFrames(2);
    EXPECT_EQ(widths, std::vector<int>{3});
    EXPECT_FALSE(loader.loading());
}

// A picture larger than the box it is shown in is scaled down once, as it is decoded, with its proportions; smaller
// ones and loads without a box keep their size. The PNG bytes asked for are the kept picture's.
TEST(ImageLoader, LargePicturesAreScaledDownToTheirBoxAsTheyAreDecoded) {
    const struct {
        int width, height;
        ImageDecoder::Fit fit;
        int keptWidth, keptHeight;
    } cases[] = {
        {400, 200, {100, 100}, 100, 50}, {200, 400, {100, 100}, 50, 100}, {1600, 400, {780, 300}, 780, 195},
        {60, 40, {100, 100}, 60, 40},    {400, 200, {0, 0}, 400, 200},    {3000, 2, {100, 100}, 100, 1},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                                 std::to_string(c.fit.width) + "x" + std::to_string(c.fit.height);
        BitmapData picture(c.width, c.height, true, 0xFF2C8BE8);
        picture.fillRect({0, 0, double(c.width) / 2, double(c.height)}, 0x80E8452C);
        Outcome outcome = loadWith([&](ImageLoader& loader) {
            loader.setFit(c.fit);
            loader.setEncodePng(true);
            loader.loadBytes(picture.encodePNG());
        });
        ASSERT_TRUE(outcome.bitmap) << what << ": " << outcome.error;
        EXPECT_EQ(std::make_pair(outcome.bitmap->width(), outcome.bitmap->height()),
                  std::make_pair(c.keptWidth, c.keptHeight))
            << what;
        // The colours survive the scaling: the left half half-transparent orange, the right half opaque blue.
        EXPECT_TRUE(near(outcome.bitmap->getPixel32(0, 0), 0x80E8452C, 3))
            << what << ": " << std::hex << outcome.bitmap->getPixel32(0, 0);
        EXPECT_TRUE(near(outcome.bitmap->getPixel32(c.keptWidth - 1, c.keptHeight - 1), 0xFF2C8BE8, 3)) << what;
        auto png = ImageDecoder::decode(outcome.png);
        ASSERT_TRUE(png) << what << ": " << png.error();
        EXPECT_EQ(std::make_pair(png.value()->width(), png.value()->height()),
                  std::make_pair(c.keptWidth, c.keptHeight))
            << what;
    }
}

} // namespace
