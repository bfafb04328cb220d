#include "autoplay/AutoPlayer.h"

#include "game/support/GameArt.h"

#include "runtime/library/ArtFolder.h"
#include "runtime/render/CairoRenderer.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace game;
using test::GameArt;

namespace {

// The indices of the "[currentStep:] N" lines of the log, in order.
std::vector<int> stepsStarted(GameArt& art) {
    std::vector<int> steps;
    const std::string prefix = "[currentStep:] ";
    for (const auto& line : art.runtime.log().lines())
        if (line.rfind(prefix, 0) == 0) steps.push_back(std::stoi(line.substr(prefix.size())));
    return steps;
}

bool isPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    return in && std::string(signature + 1, 3) == "PNG";
}

} // namespace

// The bot plays the title, the six turns and the end by taps on the art, skips the steps that are not built, and
// after the replay is back on the title. Each step that waits for it is pictured once, when it first waits.
TEST(AutoPlayerTest, PlaysToTheEndAndBackToTheTitleWithOnePicturePerStep) {
    rt::test::ArtFolder out;
    GameArt art;
    rt::CairoRenderer renderer;
    std::vector<std::string> pictures;
    AutoPlayer::Options options;
    options.shotsDir = out.dir() / "shots";
    options.screenshot = [&](const std::string& path) {
        renderer.render(art.runtime.stage());
        if (renderer.writePNG(path)) pictures.push_back(std::filesystem::path(path).filename().string());
    };
    AutoPlayer bot(art.runtime, options);
    bot.attach();
    art.start();
    for (int frame = 0; frame < 6000 && stepsStarted(art).size() < 9; ++frame) art.runtime.advanceFrames(1);

    EXPECT_EQ(stepsStarted(art), (std::vector<int>{0, 1, 4, 8, 11, 15, 17, 19, 0}));
    EXPECT_TRUE(art.runtime.log().contains("[autoplay] step 2 did not start, skipping to 3"));
    const std::vector<std::string> expected = {"step-00.png", "step-01.png", "step-04.png", "step-08.png",
                                               "step-11.png", "step-15.png", "step-17.png", "step-19.png"};
    EXPECT_EQ(pictures, expected);
    for (const auto& name : expected) EXPECT_TRUE(isPng(*options.shotsDir / name)) << name;
}

// Detached, the bot leaves the title waiting.
TEST(AutoPlayerTest, DetachedItTapsNothing) {
    GameArt art;
    AutoPlayer bot(art.runtime, {});
    bot.attach();
    bot.detach();
    art.start();
    ASSERT_TRUE(art.reachGame());
    art.runtime.advanceFrames(300);
    EXPECT_EQ(stepsStarted(art), std::vector<int>{0});
}
