#include "steps/GameStep16.h"

#include "game/steps/StepStage.h"
#include "webgame/DataVo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using test::Drawing;

namespace {

// The main clip holds "stepMC" at its origin and "btnNext" at (350, 250). "stepMC" holds: "itemsMC" (a frame per
// kind; frame 2 has the items "a1", "a2" and "b1" and the immovable "x1", in a row at y 200); the bowl "bowl" at
// (0, 0) (a frame per taste) with "movieMC", a disc of radius 80 whose first child is a 12-frame animation; the
// rubbed good "a" at (-300, -200) with 12 frames, its shadow "a_shadow" and the hint "handIndex1".
struct PlacementScene {
    test::StepStage stage;
    std::shared_ptr<GameStep16> step;
    static constexpr int GOOD_FRAMES = 12;

    PlacementScene() {
        stage.clip("main", 1, {{"Step", "stepMC"}, {"Button", "btnNext", 350, 250}});
        stage.clip("Step", 1,
                   {{"Items", "itemsMC"},
                    {"Bowl", "bowl"},
                    {"Shadow", "a_shadow", -300, -190},
                    {"Good", "a", -300, -200},
                    {"Shadow", "handIndex1", -250, -250}});
        stage.clip("Items", 3,
                   {{"Item", "a1", -300, 200, 2, 2},
                    {"Item", "a2", -200, 200, 2, 2},
                    {"Item", "b1", -100, 200, 2, 2},
                    {"Item", "x1", 0, 200, 2, 2}});
        stage.clip("Item", 1, {}, {}, Drawing::rect(-10, -10, 20, 20));
        stage.clip("Bowl", 3, {{"Target", "movieMC"}});
        stage.clip("Target", 1, {{"Anim", "anim"}}, {}, Drawing::circle(80));
        stage.clip("Anim", GOOD_FRAMES);
        stage.clip("Good", GOOD_FRAMES, {}, {}, Drawing::rect(-15, -15, 30, 30));
        stage.clip("Shadow", 1, {}, {}, Drawing::rect(-15, -5, 30, 10));
        stage.clip("Button", 1, {}, {}, Drawing::rect(0, 0, 80, 40));
        DataVo::setPetNo(2);
        DataVo::setTaste(3);
        step = stage.start<GameStep16>();
    }

    rt::Point onBowl(double dx = 0, double dy = 0) const { return stage.stagePoint("stepMC/bowl", {dx, dy}); }
    rt::DisplayObject& object(const std::string& path) const { return stage.at<rt::DisplayObject>(path); }
    void click(const std::string& path, rt::Point local = {0, 0}) {
        rt::Point p = stage.stagePoint(path, local);
        stage.runtime.click(p.x, p.y);
    }
    // Picks up the good and rubs it to and fro over the bowl for that many strokes.
    void rub(int strokes) {
        click("stepMC/a");
        stage.moveAndTick(onBowl(-8, 0));
        for (int stroke = 1; stroke <= strokes; ++stroke)
            stage.moveAndTick(onBowl(stroke % 2 ? 8 : -8, 0));
    }
};

} // namespace

// The good and the bowl's animation advance together, one frame per stroke, and after as many strokes as the good
// has frames the good is gone and "btnNext" shows. Items of the groups "a" to "h" can then be laid on the bowl's
// disc, where they stay and are recorded in placement order; one whose origin misses the disc goes back; "x1" and
// placed items cannot be moved. "btnNext" ends the step with the good-job panel, after which nothing moves.
TEST(GameStep16Test, RubThenLayTheItemsAndMoveOnWithNext) {
    PlacementScene scene;
    EXPECT_EQ(scene.stage.at("stepMC/itemsMC").currentFrame(), 2);
    EXPECT_EQ(scene.stage.at("stepMC/bowl").currentFrame(), 3);
    EXPECT_FALSE(scene.object("btnNext").visible());
    EXPECT_TRUE(scene.object("stepMC/handIndex1").visible());

    scene.rub(PlacementScene::GOOD_FRAMES - 1);
    EXPECT_FALSE(scene.object("stepMC/handIndex1").visible());
    EXPECT_FALSE(scene.object("stepMC/a_shadow").visible());
    EXPECT_EQ(scene.stage.at("stepMC/a").currentFrame(), PlacementScene::GOOD_FRAMES);
    EXPECT_EQ(scene.stage.at("stepMC/bowl/movieMC/anim").currentFrame(), PlacementScene::GOOD_FRAMES);
    EXPECT_FALSE(scene.object("btnNext").visible());
    scene.stage.moveAndTick(scene.onBowl(-8, 0)); // the last stroke
    EXPECT_FALSE(scene.object("stepMC/a").visible());
    EXPECT_EQ(scene.object("stepMC/a").x(), 0);
    EXPECT_EQ(scene.stage.at("stepMC/bowl/movieMC/anim").currentFrame(), PlacementScene::GOOD_FRAMES);
    EXPECT_TRUE(scene.object("btnNext").visible());

    auto& items = scene.stage.at("stepMC/itemsMC");
    scene.stage.carry("stepMC/itemsMC/a2", scene.onBowl(20, 10));
    scene.stage.carry("stepMC/itemsMC/a1", scene.onBowl(-30, 0));
    const int b1Depth = items.getChildIndex(&scene.object("stepMC/itemsMC/b1"));
    scene.stage.carry("stepMC/itemsMC/b1", scene.onBowl(75, 75)); // in the bowl's box, off its disc
    scene.stage.carry("stepMC/itemsMC/x1", scene.onBowl());
    ASSERT_EQ(DataVo::posData().size(), 2u);
    EXPECT_EQ(DataVo::posData().at("a2").index, 1);
    EXPECT_EQ(DataVo::posData().at("a1").index, 2);
    EXPECT_EQ(DataVo::posData().at("a2").pt, (rt::Point{20, 10}));
    EXPECT_EQ(scene.object("stepMC/itemsMC/a2").localToGlobal({0, 0}), scene.onBowl(20, 10));
    EXPECT_EQ(scene.object("stepMC/itemsMC/b1").x(), -100);
    EXPECT_EQ(items.getChildIndex(&scene.object("stepMC/itemsMC/b1")), b1Depth);
    EXPECT_EQ(scene.object("stepMC/itemsMC/x1").x(), 0);
    scene.stage.carry("stepMC/itemsMC/a2", {100, 100});
    EXPECT_EQ(scene.object("stepMC/itemsMC/a2").localToGlobal({0, 0}), scene.onBowl(20, 10));

    scene.click("btnNext", {10, 10});
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
    scene.stage.carry("stepMC/itemsMC/b1", scene.onBowl());
    EXPECT_EQ(scene.object("stepMC/itemsMC/b1").x(), -100);
    EXPECT_EQ(DataVo::posData().size(), 2u);
}

// "btnNext" pressed as soon as it shows ends the step with nothing laid and no record written.
TEST(GameStep16Test, NextRightAfterTheRubbingLaysNothing) {
    PlacementScene scene;
    scene.click("btnNext", {10, 10}); // hidden: not a target of taps yet
    EXPECT_TRUE(scene.stage.bus.lines.empty());
    scene.rub(PlacementScene::GOOD_FRAMES);
    scene.click("btnNext", {10, 10});
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
    EXPECT_TRUE(DataVo::posData().empty());
}
