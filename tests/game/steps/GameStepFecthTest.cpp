#include "steps/GameStepFecth.h"

#include "game/steps/StepStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using test::Drawing;

namespace {

// A cupboard frame of the main clip: the doors "door_1" and "door_2" (no "door_3"), the goods "g_1" to "g_3",
// the desk "deskContainer" with "d_1" and "d_2", and the two-page list "showContainer" wanting "s_1", then "s_2".
struct CupboardScene {
    test::StepStage stage;
    std::shared_ptr<GameStepFecth> step;

    CupboardScene() {
        stage.clip("main", 1,
                   {{"Door", "door_1", -400, -300},
                    {"Door", "door_2", -300, -300},
                    {"Good", "g_1", -200, 0},
                    {"Good", "g_2", -100, 0},
                    {"Good", "g_3", 0, 0},
                    {"Desk", "deskContainer", 0, 200},
                    {"List", "showContainer", 300, -200}});
        stage.clip("Door", 4, {}, {}, Drawing::rect(0, 0, 80, 120));
        stage.clip("Good", 1, {}, {}, Drawing::rect(-20, -20, 40, 40));
        stage.clip("Desk", 1, {{"Good", "d_1", -100, 0}, {"Good", "d_2", 100, 0}}, {},
                   Drawing::rect(-200, -50, 400, 100));
        stage.clip("List", 2, {{"Good", "s_1", 0, 0, 1, 1}, {"Good", "s_2", 0, 0, 2, 2}});
        step = stage.start<GameStepFecth>();
    }
    void click(const std::string& path) {
        rt::Point p = stage.stagePoint(path);
        stage.runtime.click(p.x, p.y);
    }
};

} // namespace

// A wrong good changes nothing; each right good turns the list on once its desk item is in place, and the last
// page asks for the good-job panel. The desk never takes the pointer; the missing third door is passed over.
TEST(GameStepFecthTest, CollectingTheListPageByPageEndsWithTheGoodJobPanel) {
    CupboardScene scene;
    auto& desk = scene.stage.at("deskContainer");
    EXPECT_FALSE(desk.mouseEnabled());
    EXPECT_FALSE(desk.mouseChildren());
    EXPECT_FALSE(scene.stage.runtime.log().contains("Error"));

    scene.click("g_3");
    scene.stage.runtime.advanceTime(500);
    EXPECT_EQ(scene.stage.at("showContainer").currentFrame(), 1);
    scene.click("g_1");
    scene.stage.runtime.advanceTime(500);
    EXPECT_EQ(scene.stage.at("showContainer").currentFrame(), 2);
    EXPECT_TRUE(scene.stage.bus.lines.empty());

    scene.click("deskContainer/d_1"); // shown now, and still no target of taps
    scene.click("g_2");
    scene.stage.runtime.advanceTime(500);
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
}
