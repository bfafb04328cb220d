// Runs the built desktop runner as a process: its exit codes, the headless screenshot, and a window run whose last
// frame must match the headless one.

#include "support/TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // ARGB
};

Picture readPng(const fs::path& file) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    Picture picture;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return picture;
    picture.width = cairo_image_surface_get_width(surface.get());
    picture.height = cairo_image_surface_get_height(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    return picture;
}

// Mean absolute difference per colour channel, 0..255.
double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
    return sum / (3.0 * a.pixels.size());
}

struct PizzaChefProcess : ::testing::Test {
    rt::test::TempFolder folder{"pizza-chef"};
    const fs::path& dir = folder.path;

    // Runs the program with the arguments (and environment assignments before it); gives its exit code. Its output
    // goes to a log in the test's folder, shown when a check fails.
    int run(const std::string& args, const std::string& environment = "") {
        std::string command =
            environment + " '" PIZZA_CHEF_BINARY "' " + args + " >'" + (dir / "log").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream in(dir / "log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string path(const char* name) const { return "'" + (dir / name).string() + "'"; }
};

// The sound mixer and the picture decoder, with the codec libraries they pull in, are opened only when a sound device
// opens or a picture is decoded: a headless start-up maps neither (the loader's own log lists every file it maps).
TEST_F(PizzaChefProcess, HeadlessStartUpMapsNeitherTheMixerNorThePictureDecoder) {
    ASSERT_EQ(run("--headless --frames 1 --storage " + path("storage"), "LD_DEBUG=files"), 0) << log();
    const std::string mapped = log();
    ASSERT_NE(mapped.find("libcairo.so"), std::string::npos) << "no loader log: " << mapped.substr(0, 2000);
    EXPECT_EQ(mapped.find("libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(mapped.find("libSDL2_image"), std::string::npos);
}

TEST_F(PizzaChefProcess, HeadlessRunWritesTheStageAsPng) {
    ASSERT_EQ(run("--headless --frames 30 --screenshot " + path("out.png") + " --storage " + path("storage")), 0)
        << log();
    Picture picture = readPng(dir / "out.png");
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 680);
    std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(colours.size(), 16u) << "the frame is (nearly) a single colour";
}

TEST_F(PizzaChefProcess, ExitCodesTellHelpBadFlagsAndMissingArt) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(log().find("--screenshot"), std::string::npos);
    EXPECT_EQ(run("--headless --frames 1 --bogus"), 2);
    EXPECT_NE(log().find("unknown flag --bogus"), std::string::npos);
    EXPECT_EQ(run("--headless --frames 1 --assets " + path("nowhere")), 1);

    // A library whose root symbol does not exist.
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "library.json") << R"({"format": 1, "root": "Missing", "symbols": []})";
    EXPECT_EQ(run("--headless --frames 1 --assets " + path("art")), 1);
    EXPECT_NE(log().find("Missing"), std::string::npos) << log();
}

TEST_F(PizzaChefProcess, GalleryWritesEveryScreenInEveryLanguageAndEnds) {
    ASSERT_EQ(run("--gallery " + path("gallery")), 0) << log();
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(dir / "gallery"))
        folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders.size(), 27u);
    for (const char* folder : {"en_us", "en_uk", "es_ar", "ar", "de", "ja", "th", "hi", "ru", "tr", "zh"})
        for (const char* screen : {"leave", "paused", "rating", "loading", "more-games", "banner"}) {
            Picture picture = readPng(dir / "gallery" / folder / (std::string(screen) + ".png"));
            EXPECT_EQ(picture.width, 1024) << folder << "/" << screen;
            EXPECT_EQ(picture.height, 680) << folder << "/" << screen;
        }
    // The words differ, so the pictures do.
    EXPECT_GT(meanDifference(readPng(dir / "gallery/en_uk/leave.png"), readPng(dir / "gallery/ar/leave.png")), 0.1);
}

// The device's language as the game stores its first choice: --lang, else LANG for a run without a window.
TEST_F(PizzaChefProcess, LangSetsTheDeviceLanguageOverTheEnvironment) {
    struct Case {
        const char* flag;
        const char* lang;
        const char* stored;
    };
    const Case cases[] = {{"--lang de", "LANG=fr_FR.UTF-8", "DE"},
                          {"", "LANG=fr_FR.UTF-8", "FR"},
                          {"--lang pt-BR", "LANG=C", "PT"},
                          {"", "LANG=C", "EN"}};
    int n = 0;
    for (const Case& c : cases) {
        std::string storage = "storage" + std::to_string(n++);
        ASSERT_EQ(run(std::string("--headless --frames 30 ") + c.flag + " --storage " + path(storage.c_str()), c.lang),
                  0)
            << log();
        std::ifstream in(dir / storage / "app" / "stores" / "localization.json");
        std::string stored{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(stored.find(std::string("\"") + c.stored + "\""), std::string::npos) << c.flag << " " << stored;
    }
    EXPECT_EQ(run("--headless --frames 1 --lang deu"), 2);
    EXPECT_NE(log().find("--lang needs a two-letter language code"), std::string::npos) << log();
}

// Under the test script's virtual X server when there is one, else on SDL's offscreen video driver.
// Drawn at twice the size, the same frame: its 2 × 2 blocks average to the 1× picture but for antialiased edges.
TEST_F(PizzaChefProcess, ScaledHeadlessScreenshotIsTheSameFrameAtMorePixels) {
    ASSERT_EQ(run("--headless --frames 30 --scale 2 --screenshot " + path("big.png") + " --storage " + path("s")), 0)
        << log();
    ASSERT_EQ(run("--headless --frames 30 --screenshot " + path("small.png") + " --storage " + path("s")), 0) << log();
    Picture big = readPng(dir / "big.png"), small = readPng(dir / "small.png");
    ASSERT_EQ(big.width, 2048);
    ASSERT_EQ(big.height, 1360);
    ASSERT_EQ(small.pixels.size(), size_t(1024 * 680));
    Picture down = small;
    for (int y = 0; y < 680; ++y) {
        for (int x = 0; x < 1024; ++x) {
            uint32_t out = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                int sum = 0;
                for (int i = 0; i < 4; ++i)
                    sum += int((big.pixels[size_t(2 * y + i / 2) * 2048 + size_t(2 * x + i % 2)] >> shift) & 0xFF);
                out |= uint32_t((sum + 2) / 4) << shift;
            }
            down.pixels[size_t(y) * 1024 + size_t(x)] = out;
        }
    }
    EXPECT_LT(meanDifference(down, small), 2.0);
}

TEST_F(PizzaChefProcess, WindowRunShowsTheSameFramesAsHeadless) {
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::string environment = std::string("SDL_AUDIODRIVER=dummy") + (display ? "" : " SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run("--frames 60 --screenshot " + path("window.png") + " --storage " + path("storage"), environment), 0)
        << log();
    ASSERT_EQ(run("--headless --frames 60 --screenshot " + path("headless.png")), 0) << log();
    Picture window = readPng(dir / "window.png"), headless = readPng(dir / "headless.png");
    ASSERT_EQ(window.width, 1024);
    ASSERT_EQ(window.height, 680);
    ASSERT_EQ(window.pixels.size(), headless.pixels.size());
    EXPECT_LT(meanDifference(window, headless), 2.0);
}

} // namespace

namespace {

// The bot plays the game unattended: every step change is traced, and the run comes back to the title step after
// the end step, writing a picture for each step that waited for it.
TEST_F(PizzaChefProcess, AutoplayReachesTheEndStepAndTheTitleAgain) {
    ASSERT_EQ(
        run("--headless --autoplay --trace --frames 20000 --shots " + path("shots") + " --storage " + path("storage")),
        0)
        << log();
    std::string trace = log();
    size_t end = trace.find("[currentStep:] 19");
    ASSERT_NE(end, std::string::npos) << trace.substr(0, 4000);
    EXPECT_NE(trace.find("[currentStep:] 0", end), std::string::npos);
    for (int step : {0, 1, 19})
        EXPECT_TRUE(
            fs::exists(dir / "shots" / ("step-" + std::string(step < 10 ? "0" : "") + std::to_string(step) + ".png")))
            << step;
    EXPECT_EQ(readPng(dir / "shots" / "step-00.png").width, 1024);
}

} // namespace

namespace {

// Which step had last started when each test interstitial opened, in order.
std::vector<int> interstitialSteps(const std::string& trace) {
    std::vector<int> steps;
    int step = -1;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[currentStep:] ", 0) == 0) step = std::stoi(line.substr(15));
        if (line == "[AdMob] Interstitial Opened") steps.push_back(step);
    }
    return steps;
}

// With the desktop ad network filling every request, four play-throughs bring test interstitials when each title's
// play button is tapped and after every fourth turn (the turns of indices 11, then 4 and 17 of the next play-through,
// …) until the eighth of the app's life; each closes by itself and the game goes on, to the fourth end step and beyond.
TEST_F(PizzaChefProcess, AutoplayWithAdsShowsInterstitialsAfterTheTitleAndEveryFourthTurnUpToEight) {
    ASSERT_EQ(run("--headless --autoplay --trace --ads fill --frames 60000 --storage " + path("storage")), 0) << log();
    const std::string trace = log();
    const std::vector<int> expected = {0, 12, 0, 5, 18, 0, 12, 0};
    EXPECT_EQ(interstitialSteps(trace), expected);
    EXPECT_NE(trace.find("reached Maximum Interstitial Limit"), std::string::npos);
    size_t fourthEnd = 0;
    for (int i = 0; i < 4 && fourthEnd != std::string::npos; ++i)
        fourthEnd = trace.find("[currentStep:] 19", fourthEnd + 1);
    EXPECT_NE(fourthEnd, std::string::npos);
}

// The window's place and size survive the run in the app storage, and the next run opens there.
TEST_F(PizzaChefProcess, WindowOpensWhereItWasWhenTheGameLastEnded) {
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::string environment = std::string("SDL_AUDIODRIVER=dummy") + (display ? "" : " SDL_VIDEODRIVER=offscreen");
    const std::string args = "--frames 5 --storage " + path("storage");
    ASSERT_EQ(run(args, environment), 0) << log();
    const fs::path kept = dir / "storage/app/window-placement";
    auto placement = [&] {
        std::ifstream in(kept);
        std::string line;
        std::getline(in, line);
        return line;
    };
    EXPECT_FALSE(placement().empty());
    std::ofstream(kept, std::ios::trunc) << "40 50 700 460\n";
    ASSERT_EQ(run(args, environment), 0) << log();
    EXPECT_EQ(placement(), "40 50 700 460");
}

} // namespace
