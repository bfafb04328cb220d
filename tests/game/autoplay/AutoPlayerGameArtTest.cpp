#include "autoplay/AutoPlayer.h"

#include "GameMain.h"
#include "GameSetup.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

using namespace game;

// The game's own art, played by the bot from the preloader through the end step and the replay to the title.
TEST(AutoPlayerGameArtTest, BotPlaysTheGameArtToTheEndAndBackToTheTitle) {
    auto library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    rt::HeadlessRuntime runtime;
    GameSetup::registerClasses(library->classes());
    runtime.setSymbols(library.get());
    Assets::setLibrary(library.get());
    AutoPlayer bot(runtime, {});
    bot.attach();
    runtime.update([&] { runtime.stage().addChild(library->create(GameSetup::ROOT_SYMBOL)); });
    ASSERT_NE(dynamic_cast<GameMain*>(runtime.stage().getChildAt(0)), nullptr);

    auto& log = runtime.log();
    auto endReached = [&] { return log.contains("[currentStep:] 19"); };
    for (int frame = 0; frame < 10000 && !endReached(); ++frame) runtime.advanceFrames(1);
    ASSERT_TRUE(endReached());
    log.clear();
    for (int frame = 0; frame < 1000 && !log.contains("[currentStep:] 0"); ++frame) runtime.advanceFrames(1);
    EXPECT_TRUE(log.contains("[currentStep:] 0"));
    Assets::setLibrary(nullptr);
}
