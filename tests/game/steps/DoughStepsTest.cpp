#include "steps/GameStep3.h"
#include "steps/GameStep6.h"
#include "steps/GameStep7.h"

#include "game/steps/StepStage.h"
#include "webgame/commonLink/InnerProgressBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;
using test::Drawing;
using test::Part;

namespace {

// The step clip "stepMC" at (-412, 60) on the main clip (stage (100, 400)), with the two doors "door_1" and
// "door_2" beside it (no "door_3"). Its parts, on every frame: the bowl "bowl" at (300, 0), drawn over
// (0, 0, 100, 60); the goods in a row above it; the index box "IndexBox" with its "indexMC"; the hand "hands" and
// the bar "pb".
struct DoughScene {
    test::StepStage stage;
    static constexpr double STEP_X = test::StepStage::MAIN_X - 412, STEP_Y = test::StepStage::MAIN_Y + 60;

    DoughScene(int frames, std::vector<rt::FrameLabel> labels, const std::vector<std::string>& goods) {
        std::vector<Part> parts = {{"Bowl", "bowl", 300, 0},
                                   {"IndexBox", "IndexBox", 600, -300},
                                   {"Hands", "hands", 0, 100},
                                   {"Bar", "pb", 600, 100}};
        double x = -60;
        for (const auto& good : goods)
            parts.push_back({"Good", good, x += 60, -100});
        stage.clip("main", 1,
                   {{"Door", "door_1", -400, -300}, {"Door", "door_2", -300, -300}, {"Step", "stepMC", -412, 60}});
        stage.clip("Step", frames, parts, std::move(labels));
        stage.clip("Door", 3, {}, {}, Drawing::rect(0, 0, 50, 80));
        stage.clip("Bowl", 1, {}, {}, Drawing::rect(0, 0, 100, 60));
        stage.clip("Good", 1, {}, {}, Drawing::rect(-10, -10, 20, 20));
        stage.clip("IndexBox", 4, {{"Index", "indexMC"}});
        stage.clip("Index", 5);
        stage.clip("Hands", 3, {}, {}, Drawing::rect(-5, -5, 10, 10));
        stage.clip<InnerProgressBar>("Bar", 1, {{"Good", "maskContent"}});
    }

    rt::MovieClip& stepMC() const { return stage.at("stepMC"); }
    rt::Point bowlCentre() const { return stage.stagePoint("stepMC/bowl", {50, 30}); }
    // Drops the good into the bowl and lets the clip play on to where it stops next (bounded).
    void drop(const std::string& good) {
        stage.carry("stepMC/" + good, bowlCentre());
        runUntilStopped();
    }
    void runUntilStopped() {
        for (int i = 0; i < 30 && stepMC().isPlaying(); ++i)
            stage.runtime.advanceFrames(1);
    }
    // Stirs with a stir rectangle and its free rectangle (in the step clip): the pointer is seen in the free
    // rectangle first, then rubs to and fro in the stir rectangle until `done` holds. The moves it took, or -1.
    int stir(rt::Rectangle stirRect, rt::Rectangle freeRect, const std::function<bool()>& done) {
        auto toStage = [](double x, double y) { return rt::Point{STEP_X + x, STEP_Y + y}; };
        stage.moveAndTick(toStage(freeRect.x + 20, freeRect.y + 20));
        const double cx = stirRect.x + stirRect.width / 2, cy = stirRect.y + stirRect.height / 2;
        for (int move = 0; move < 200; ++move) {
            if (done()) return move;
            stage.moveAndTick(toStage(cx + (move % 2 ? 8 : -8), cy));
        }
        return -1;
    }
    int bar() const { return stage.at<InnerProgressBar>("stepMC/pb").currentValue(); }
};

} // namespace

// Five drops, each showing its number in the index box; the first stir plays the clip on to "step7", the second
// (which keeps the mixing sound off) ends the step with the good-job panel, and the clip stays at "step7". The
// doors that the frame has are shut.
TEST(DoughStepsTest, GameStep3DropsFiveGoodsThenStirsTwice) {
    DoughScene scene(14,
                     {{"step1", 1},
                      {"mix1", 2},
                      {"step2", 3},
                      {"mix2", 4},
                      {"step3", 5},
                      {"mix3", 6},
                      {"step4", 7},
                      {"mix4", 8},
                      {"step5", 9},
                      {"mix5", 10},
                      {"step6", 11},
                      {"mix6", 12},
                      {"step7", 13}},
                     {"aa", "b", "c", "d", "e"});
    auto step = scene.stage.start<GameStep3>();
    for (const char* door : {"door_1", "door_2"}) {
        EXPECT_EQ(scene.stage.at(door).currentFrame(), 1);
        EXPECT_FALSE(scene.stage.at(door).isPlaying());
    }
    const char* goods[] = {"aa", "b", "c", "d", "e"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step" + std::to_string(n));
        EXPECT_EQ(scene.stage.at("stepMC/IndexBox/indexMC").currentFrame(), n);
        scene.drop(goods[n - 1]);
        EXPECT_FALSE(scene.stage.at<rt::DisplayObject>(std::string("stepMC/") + goods[n - 1]).visible());
    }
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step6");

    int moves = scene.stir(GameStep3::FIRST_STIR, GameStep3::FIRST_FREE, [&] { return scene.stepMC().isPlaying(); });
    EXPECT_GE(moves, GameStep3::STIR_TOTAL);
    EXPECT_EQ(scene.bar(), GameStep3::STIR_TOTAL);
    scene.runUntilStopped();
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step7");
    EXPECT_TRUE(scene.stage.bus.lines.empty());

    moves = scene.stir(GameStep3::SECOND_STIR, GameStep3::SECOND_FREE, [&] { return !scene.stage.bus.lines.empty(); });
    EXPECT_GE(moves, GameStep3::STIR_TOTAL);
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
    scene.stage.runtime.advanceFrames(10);
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step7");
    EXPECT_FALSE(scene.stepMC().isPlaying());
}

// GameStep6 plays from frame 1 onto its drops (a good dropped beside the bowl goes back and the clip waits);
// GameStep7 starts on "step1" and stirs after its drops. At the clip's last frame each asks for the good-job panel
// once and the clip stops there, so no drop is armed again behind the panel.
TEST(DoughStepsTest, GameStep6And7EndAtTheLastFrameOfTheirClip) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<IGameStep>(test::StepStage&)> start;
        std::vector<rt::FrameLabel> labels;
        std::vector<std::string> goods;
        bool stirs;
    };
    const std::vector<Case> cases = {
        {"GameStep6",
         [](test::StepStage& s) { return std::shared_ptr<IGameStep>(s.start<GameStep6>()); },
         {{"mix1", 2}, {"step2", 3}, {"mix2", 4}, {"step3", 5}, {"mix3", 6}, {"step4", 7}, {"mix4", 8}},
         {"b", "c", "d"},
         false},
        {"GameStep7",
         [](test::StepStage& s) { return std::shared_ptr<IGameStep>(s.start<GameStep7>()); },
         {{"step1", 1}, {"step2", 3}, {"step3", 5}, {"step4", 7}, {"step5", 9}},
         {"a", "b", "c", "d"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoughScene scene(12, c.labels, c.goods);
        auto step = c.start(scene.stage); // the sequencer holds the running step
        scene.runUntilStopped();
        EXPECT_EQ(scene.stepMC().currentFrameLabel(), c.goods.size() == 3 ? "step2" : "step1");

        scene.stage.carry("stepMC/" + c.goods[0], {900, 600});
        scene.stage.runtime.advanceFrames(3);
        EXPECT_FALSE(scene.stepMC().isPlaying());
        EXPECT_TRUE(scene.stage.at<rt::DisplayObject>("stepMC/" + c.goods[0]).visible());

        for (const auto& good : c.goods)
            scene.drop(good);
        if (c.stirs) {
            EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step5");
            scene.stir(GameStep7::STIR, GameStep7::FREE, [&] { return scene.stepMC().isPlaying(); });
            EXPECT_EQ(scene.bar(), GameStep7::STIR_TOTAL);
            scene.runUntilStopped();
        }
        EXPECT_EQ(scene.stepMC().currentFrame(), 12);
        EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
        scene.stage.runtime.advanceFrames(20);
        EXPECT_EQ(scene.stepMC().currentFrame(), 12);
        EXPECT_EQ(scene.stage.bus.lines.size(), 1u);
    }
}
