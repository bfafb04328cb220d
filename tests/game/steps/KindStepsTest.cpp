#include "steps/GameStep12.h"
#include "steps/GameStep13.h"
#include "steps/GameStep14.h"

#include "game/steps/StepStage.h"
#include "webgame/DataVo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using test::Drawing;

namespace {

// The main clip's three frames, each with its own "stepMC": the kind choice (6 frames, "step1" on frame 3, the
// choices "a1" to "a3"); the cupboard search for the kind (a frame per kind, each with the desk item "d_1" and the
// one-page list "showContainer" wanting "s_1"), with the good "g_1" beside it; the cutting boards (a frame per
// kind, each with "innerMC", one board of a two-frame cutting clip without tools).
struct KindScene {
    test::StepStage stage;

    KindScene() {
        stage.clip("main", 3,
                   {{"Kind", "stepMC", 0, 0, 1, 1},
                    {"Search", "stepMC", 0, 0, 2, 2},
                    {"Good", "g_1", -200, 100, 2, 2},
                    {"Boards", "stepMC", 0, 0, 3, 3}});
        stage.clip("Kind", 6, {{"Good", "a1", -100, 0}, {"Good", "a2", 0, 0}, {"Good", "a3", 100, 0}}, {{"step1", 3}});
        stage.clip("Search", 3, {{"Good", "d_1", 200, 100}, {"List", "showContainer", 300, -200}});
        stage.clip("List", 1, {{"Good", "s_1"}});
        stage.clip("Boards", 3, {{"Board1", "innerMC"}});
        stage.clip("Board1", 1, {{"Cutting", "cut", 100}});
        stage.clip("Cutting", 2, {}, {}, Drawing::rect(-50, -50, 100, 100));
        stage.clip("Good", 1, {}, {}, Drawing::rect(-20, -20, 40, 40));
    }
    rt::MovieClip& stepMC() const { return stage.at("stepMC"); }
    void click(const std::string& path) {
        rt::Point p = stage.stagePoint(path);
        stage.runtime.click(p.x, p.y);
    }
};

} // namespace

// The kind step waits at "step1" for a choice; the third sets petNo to 3 and plays on to the last frame, which
// asks for the good-job panel. The second search and the cutting step then stand on frame 3 of their scenes, and
// each ends with the good-job panel too: the search when its one good is found, the cutting after its one board.
TEST(KindStepsTest, TheChosenKindCarriesIntoTheSearchAndTheCutting) {
    KindScene scene;
    DataVo::setPetNo(1);
    auto kind = scene.stage.start<GameStep12>(1);
    scene.stage.runtime.advanceFrames(5);
    EXPECT_EQ(scene.stepMC().currentFrameLabel(), "step1");
    EXPECT_FALSE(scene.stepMC().isPlaying());
    scene.click("stepMC/a3");
    scene.click("stepMC/a1"); // the choice is made once
    EXPECT_EQ(DataVo::petNo(), 3);
    scene.stage.runtime.advanceFrames(3);
    EXPECT_EQ(scene.stepMC().currentFrame(), 6);
    EXPECT_FALSE(scene.stepMC().isPlaying());
    EXPECT_EQ(scene.stage.bus.lines, std::vector<std::string>{"SHOW_MENU:1:-"});
    kind->dispose();

    auto search = scene.stage.start<GameStep13>(2);
    EXPECT_EQ(scene.stepMC().currentFrame(), 3);
    EXPECT_FALSE(scene.stage.at<rt::DisplayObject>("stepMC/d_1").visible());
    scene.click("g_1");
    scene.stage.runtime.advanceTime(500); // the desk item drops into place
    EXPECT_TRUE(scene.stage.at<rt::DisplayObject>("stepMC/d_1").visible());
    EXPECT_EQ(scene.stage.busCount("SHOW_MENU:1:-"), 2);
    search->dispose();

    auto cutting = scene.stage.start<GameStep14>(3);
    EXPECT_EQ(scene.stepMC().currentFrame(), 3);
    scene.stage.runtime.advanceTime(2000); // in, cut (a clip without tools runs to its end), out
    EXPECT_FALSE(scene.stage.at<rt::DisplayObject>("stepMC/innerMC/cut").visible());
    EXPECT_EQ(scene.stage.busCount("SHOW_MENU:1:-"), 3);
    cutting->dispose();
}
