#include "autoplay/AutoPlayer.h"

#include "GameMain.h"
#include "GameSetup.h"
#include "webgame/DataVo.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/render/CairoRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace game;

namespace {

// The indices of the "[currentStep:] N" lines of the log, in order.
std::vector<int> stepsStarted(rt::HeadlessRuntime& runtime) {
    std::vector<int> steps;
    const std::string prefix = "[currentStep:] ";
    for (const auto& line : runtime.log().lines())
        if (line.rfind(prefix, 0) == 0) steps.push_back(std::stoi(line.substr(prefix.size())));
    return steps;
}

// The game's own art in a headless run, its classes bound, as the runner sets it up.
struct GameArtRun {
    GameArtRun() {
        GameSetup::registerClasses(library->classes());
        runtime.setSymbols(library.get());
        Assets::setLibrary(library.get());
    }
    ~GameArtRun() { Assets::setLibrary(nullptr); }
    // Puts the root on the stage, as the runner does.
    void start() {
        runtime.update([&] { runtime.stage().addChild(library->create(GameSetup::ROOT_SYMBOL)); });
    }

    std::unique_ptr<rt::Library> library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    rt::HeadlessRuntime runtime;
};

bool isPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    return in && std::string(signature + 1, 3) == "PNG";
}

} // namespace

// The game's own art, played by the bot from the preloader through every step, cooking included, the end step
// and the replay to the title, without skipping a step; each step is pictured when it first waits for the player.
TEST(AutoPlayerGameArtTest, BotPlaysEveryStepOfTheGameArtInOrderAndBackToTheTitle) {
    GameArtRun run;
    rt::HeadlessRuntime& runtime = run.runtime;
    rt::test::ArtFolder out;
    rt::CairoRenderer renderer;
    AutoPlayer::Options options;
    options.shotsDir = out.dir() / "shots";
    options.screenshot = [&](const std::string& path) {
        renderer.render(runtime.stage());
        renderer.writePNG(path);
    };
    AutoPlayer bot(runtime, options);
    bot.attach();
    run.start();
    ASSERT_NE(dynamic_cast<GameMain*>(runtime.stage().getChildAt(0)), nullptr);

    std::vector<int> expected;
    for (int step = 0; step < 20; ++step)
        expected.push_back(step);
    expected.push_back(0);
    for (int frame = 0; frame < 20000 && stepsStarted(runtime).size() < expected.size(); frame += 10)
        runtime.advanceFrames(10);
    EXPECT_EQ(stepsStarted(runtime), expected);
    EXPECT_FALSE(runtime.log().contains("[autoplay]"));
    for (int step = 0; step < 20; ++step)
        EXPECT_TRUE(isPng(AutoPlayer::shotPath(*options.shotsDir, step))) << step;
}

// Two rounds of the bot, the second with another kind of pizza: the baking step of each round shows on its pizza
// the toppings of that round only, every one the bot put there and none from the round before.
TEST(AutoPlayerGameArtTest, ASecondRoundStartsWithABarePizza) {
    GameArtRun run;
    rt::HeadlessRuntime& runtime = run.runtime;
    AutoPlayer bot(runtime, AutoPlayer::Options{});
    bot.attach();
    run.start();

    // The toppings of a kind as its tray frame shows them: instance name -> topping symbol.
    auto traysOf = [&](int kind) {
        std::map<std::string, std::string> items;
        auto trays = std::dynamic_pointer_cast<rt::MovieClip>(run.library->create("ToppingItems"));
        runtime.update([&] { trays->gotoAndStop(kind); });
        for (int i = 0; i < trays->numChildren(); ++i) {
            rt::DisplayObject* child = trays->getChildAt(i);
            if (!child->name().empty()) items[child->name()] = child->typeName();
        }
        return items;
    };
    std::vector<int> kinds;
    const std::string baking = "[currentStep:] 18";
    for (int frame = 0; frame < 30000 && kinds.size() < 2; frame += 10) {
        const size_t before = stepsStarted(runtime).size();
        runtime.advanceFrames(10);
        const auto started = stepsStarted(runtime);
        for (size_t i = before; i < started.size(); ++i) {
            if (started[i] != 18) continue;
            kinds.push_back(DataVo::petNo());
            std::map<std::string, std::string> placed;
            for (const auto& [name, record] : DataVo::posData())
                placed[name] = record.clzName;
            EXPECT_EQ(placed, traysOf(DataVo::petNo())) << "round " << kinds.size();
        }
    }
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_NE(kinds[0], kinds[1]);
}
