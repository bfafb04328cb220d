#include "steps/GameStep10.h"

#include "game/steps/StepStage.h"
#include "webgame/DataVo.h"

#include "runtime/input/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using test::Drawing;

namespace {

// The step clip "stepMC" (10 frames: "step1" 1, "step2" 3, "step3" 5, "step4" 7) on the main clip's origin. Its
// parts: the goods "a" and "b"; the bowl "bowl" at (-200, 0), a 120 x 80 box with four frames; the hand "hands"
// (three taste frames); the choices "a1" to "a3"; the cake "cakeMC" at (200, 0), a 100 x 100 box whose frames 2
// to 4 each hold a five-frame animation.
struct TasteScene {
    test::StepStage stage;
    std::shared_ptr<GameStep10> step;

    TasteScene() {
        stage.clip("main", 1, {{"Step", "stepMC"}});
        stage.clip("Step", 10,
                   {{"Good", "a", -300, -200},
                    {"Good", "b", -250, -200},
                    {"Bowl", "bowl", -200, 0},
                    {"Choice", "a1", 0, -200},
                    {"Choice", "a2", 60, -200},
                    {"Choice", "a3", 120, -200},
                    {"Cake", "cakeMC", 200, 0},
                    {"Hands", "hands", 0, 200}},
                   {{"step1", 1}, {"step2", 3}, {"step3", 5}, {"step4", 7}});
        stage.clip("Good", 1, {}, {}, Drawing::rect(-10, -10, 20, 20));
        stage.clip("Choice", 1, {}, {}, Drawing::rect(-20, -20, 40, 40));
        stage.clip("Bowl", 4, {}, {}, Drawing::rect(0, 0, 120, 80));
        stage.clip("Hands", 3, {}, {}, Drawing::rect(-5, -5, 10, 10));
        stage.clip(
            "Cake", 4,
            {{"CakeAnim", "anim", 0, 0, 2, 2}, {"CakeAnim", "anim", 0, 0, 3, 3}, {"CakeAnim", "anim", 0, 0, 4, 4}}, {},
            Drawing::rect(0, 0, 100, 100));
        stage.clip("CakeAnim", 5);
        step = stage.start<GameStep10>();
    }

    rt::MovieClip& stepMC() const { return stage.at("stepMC"); }
    void runUntilStopped() {
        for (int i = 0; i < 30 && stepMC().isPlaying(); ++i)
            stage.runtime.advanceFrames(1);
    }
    void drop(const std::string& good) {
        stage.carry("stepMC/" + good, stage.stagePoint("stepMC/bowl", {60, 40}));
        runUntilStopped();
    }
    void click(const std::string& path) {
        rt::Point p = stage.stagePoint(path, {1, 1});
        stage.runtime.click(p.x, p.y);
    }
    // One stroke over the bowl: the hand moves 16 units on it between two ticks.
    void rub(int stroke) { stage.moveAndTick(stage.stagePoint("stepMC/bowl", {stroke % 2 ? 52.0 : 68.0, 40})); }
};

} // namespace

// Two drops; as many strokes as the bowl has frames, each moving it one frame on; the choice of "a2" sets the
// taste to 2 and puts the hand on frame 2 under the pointer; the cake takes a tap only after the choice, then
// shows frame 3 and plays its animation, after which the clip plays on to its last frame and the step asks for the
// good-job panel.
TEST(GameStep10Test, DropsRubsChoosesATasteAndCarriesItToTheCake) {
    TasteScene scene;
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step1");
    scene.drop("a");
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step2");
    scene.drop("b");
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step3");

    rt::MovieClip& bowl = scene.stage.at("stepMC/bowl");
    EXPECT_EQ(bowl.currentFrame(), 1);
    scene.rub(0); // the first tick over the bowl only sets where the rubbing starts
    for (int stroke = 1; stroke <= 3; ++stroke) {
        scene.rub(stroke);
        EXPECT_EQ(bowl.currentFrame(), 1 + stroke);
    }
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step3");
    scene.rub(4); // the fourth stroke, on the bowl's last frame, ends the rubbing
    EXPECT_EQ(bowl.currentFrame(), 4);
    EXPECT_FALSE(scene.stage.runtime.pointer().cursorHidden());
    scene.runUntilStopped();
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step4");
    EXPECT_FALSE(scene.stage.at<rt::DisplayObject>("stepMC/hands").visible());

    scene.stage.at("stepMC/cakeMC").gotoAndStop(1); // as the cake's art stands before a taste is chosen
    scene.click("stepMC/cakeMC");
    EXPECT_EQ(scene.stage.at("stepMC/cakeMC").currentFrame(), 1);
    EXPECT_FALSE(scene.stepMC().isPlaying());
    scene.click("stepMC/a2");
    EXPECT_EQ(DataVo::taste(), 2);
    rt::MovieClip& hands = scene.stage.at("stepMC/hands");
    EXPECT_TRUE(hands.visible());
    EXPECT_EQ(hands.currentFrame(), 2);
    scene.stage.runtime.move(300, 300);
    EXPECT_EQ(hands.localToGlobal({0, 0}), (rt::Point{300, 300}));
    scene.click("stepMC/a3"); // the choice is made once
    EXPECT_EQ(DataVo::taste(), 2);

    scene.click("stepMC/cakeMC");
    rt::MovieClip& cake = scene.stage.at("stepMC/cakeMC");
    EXPECT_EQ(cake.currentFrame(), 3);
    const rt::Point letGo = hands.localToGlobal({0, 0});
    scene.stage.runtime.move(100, 100);
    EXPECT_EQ(hands.localToGlobal({0, 0}), letGo) << "the hand is let go at the tap";
    rt::MovieClip& anim = scene.stage.at("stepMC/cakeMC/anim");
    EXPECT_TRUE(anim.isPlaying());
    scene.stage.runtime.advanceFrames(3);
    EXPECT_FALSE(scene.stepMC().isPlaying());
    EXPECT_TRUE(scene.stage.bus.lines.empty());
    scene.stage.runtime.advanceFrames(1); // the animation's last frame
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(scene.stepMC().isPlaying());
    scene.runUntilStopped();
    EXPECT_EQ(scene.stepMC().currentFrame(), 10);
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
}
