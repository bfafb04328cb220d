#include "GameSetup.h"
#include "game/webgame/ShellArt.h"
#include "steps/GameStep3.h"
#include "steps/GameStep7.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace game;

namespace {

// The game's own art: the main clip on the stage at the frame of a dough step, the step played on it and its
// step clip taken to a stir label.
struct DoughArt {
    DoughArt() {
        library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        GameSetup::registerClasses(library->classes());
        runtime.setSymbols(library.get());
        Assets::setLibrary(library.get());
    }
    ~DoughArt() { Assets::setLibrary(nullptr); }

    template <class Step> rt::MovieClip& stirAt(int frame, const char* label) {
        runtime.update([&] {
            main = std::dynamic_pointer_cast<rt::MovieClip>(library->create("MainClip"));
            runtime.stage().addChild(main);
            main->gotoAndStop(frame);
            step = rt::make<Step>();
            step->play(main);
        });
        auto& stepMC = *main->getChildByNameAs<rt::MovieClip>("stepMC");
        runtime.update([&] { stepMC.gotoAndStop(rt::Value(label)); });
        runtime.advanceFrames(1);
        return stepMC;
    }

    // Circles the pointer slowly along the art's round arrows (the stirring clip "bindMC", whose arrows have a
    // radius of 84 in its units), one lap per `lapSeconds`, after coming in from the free area; the seconds it
    // took until `done`, or -1 after 20 s.
    double circle(rt::MovieClip& stepMC, double lapSeconds, const std::function<bool()>& done) {
        auto* bind = stepMC.getChildByNameAs<rt::MovieClip>("bindMC");
        EXPECT_NE(bind, nullptr);
        if (!bind) return -1;
        const rt::Point centre = bind->localToGlobal({0, 0});
        const rt::Point edge = bind->localToGlobal({84, 0}), bottom = bind->localToGlobal({0, 84});
        const double rx = edge.x - centre.x, ry = bottom.y - centre.y;
        runtime.move(centre.x, centre.y - 160); // above the bowl, where the spoon waits
        runtime.advanceFrames(1);
        const int lapFrames = static_cast<int>(lapSeconds * 30);
        for (int frame = 0; frame < 20 * 30; ++frame) {
            if (done()) return frame / 30.0;
            const double a = 2 * M_PI * frame / lapFrames;
            runtime.move(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
            runtime.advanceFrames(1);
        }
        return -1;
    }

    std::unique_ptr<rt::Library> library;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<rt::MovieClip> main;
    std::shared_ptr<IGameStep> step;
};

} // namespace

// Each stir of the dough steps finishes with a slow circle along the arrows the art draws in the bowl: one lap in
// two and a half seconds fills the bar within a few seconds.
TEST(DoughStirArtTest, SlowCircleAlongTheArrowsFinishesEveryStir) {
    struct Stir {
        const char* what;
        int frame;
        const char* label;
        bool endsTheStep; // the last stir of a step asks for the good-job panel; the others play the clip on
    };
    for (const Stir& stir : {Stir{"the first stir of the first dough step", 4, "step6", false},
                             Stir{"the second stir of the first dough step", 4, "step7", true},
                             Stir{"the stir of the third dough step", 8, "step5", false}}) {
        DoughArt art;
        test::BusLog bus({"SHOW_MENU"});
        rt::MovieClip& stepMC = stir.frame == 4 ? art.stirAt<GameStep3>(stir.frame, stir.label)
                                                : art.stirAt<GameStep7>(stir.frame, stir.label);
        const int stirFrame = stepMC.currentFrame();
        const double seconds = art.circle(
            stepMC, 2.5, [&] { return stir.endsTheStep ? !bus.lines.empty() : stepMC.currentFrame() != stirFrame; });
        ::testing::Test::RecordProperty(std::string(stir.label) + "_frame" + std::to_string(stir.frame) + "_seconds",
                                        std::to_string(seconds));
        EXPECT_GT(seconds, 0) << stir.what << " never finished";
        EXPECT_LT(seconds, 6) << stir.what;
    }
}
