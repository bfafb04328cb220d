#include "autoplay/AutoPlayer.h"

#include "game/support/GameArt.h"

#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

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

} // namespace

// While something covers the title's play button the bot neither taps nor pictures the step; once the button
// shows again it pictures the step and, after its moment of thought, taps it.
TEST(AutoPlayerTest, WaitsWhileItsArtIsCoveredAndPlaysOnceItShows) {
    GameArt art;
    std::vector<std::string> pictures;
    AutoPlayer::Options options;
    options.shotsDir = std::filesystem::temp_directory_path();
    options.screenshot = [&](const std::string& path) { pictures.push_back(std::filesystem::path(path).filename()); };
    AutoPlayer bot(art.runtime, options);
    bot.attach();
    art.start();
    auto cover = rt::make<rt::Sprite>();
    cover->graphics().beginFill(0xFFFFFF);
    cover->graphics().drawRect(0, 0, 1024, 680);
    art.runtime.update([&] { art.runtime.stage().addChild(cover); });
    ASSERT_TRUE(art.reachGame());
    art.runtime.advanceFrames(300);
    EXPECT_EQ(stepsStarted(art), std::vector<int>{0});
    EXPECT_TRUE(pictures.empty());

    art.runtime.update([&] { art.runtime.stage().removeChild(cover.get()); });
    art.runtime.advanceFrames(options.thinkFrames + 5);
    EXPECT_EQ(stepsStarted(art), (std::vector<int>{0, 1}));
    EXPECT_EQ(pictures, std::vector<std::string>{"step-00.png"});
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
