/*
 * Drives the arrow-cut tool with scripted pointer strokes on a headless runtime, and checks when a
 * stroke counts as a cut and what follows from it. The fixture places a board clip from small JSON
 * art, takes its child "tool" and counts that tool's CUT_DOWN events, while a bus log collects
 * PROGRESS_STEP. The counter and logs outlive a single board, so loops that build a new one clear
 * what they check.
 */
#include "cooking/cut/ArrowCut.h"

#include "game/cooking/cut/CutArt.h"
#include "webgame/common/GameType.h"

#include "runtime/sound/SoundChannel.h"

#include <gtest/gtest.h>

using namespace game;
using game::cooking::ArrowCut;

namespace {

// A cutting board of three frames whose first frame holds the tool "tool" at the board's origin; the tool's strip
// "mc" spans y 0 to 200 (x -20 to 20) and its arrow has ten frames. The animated tool carries its own clip "amc".
const char* kArrowArt = R"(
  {"name": "Strip", "kind": "shape", "draw": [{"fill": "#DDAA66", "rect": [-20, 0, 40, 200]}]},
  {"name": "StripClip", "kind": "sprite", "children": [{"symbol": "Strip"}]},
  {"name": "Spark", "kind": "clip", "frames": 4, "layers": [{"keys": [{"frame": 1, "symbol": "Strip", "x": 100}]}]},
  {"name": "ArrowCut", "kind": "clip", "frames": 10, "layers": [{"keys": [{"frame": 1, "symbol": "StripClip", "name": "mc"}]}]},
  {"name": "AnimatedArrow", "kind": "clip", "frames": 10, "layers": [
     {"keys": [{"frame": 1, "symbol": "StripClip", "name": "mc"}]},
     {"keys": [{"frame": 1, "symbol": "Spark", "name": "amc"}]}]},
  {"name": "Board", "kind": "clip", "frames": 3, "layers": [
     {"keys": [{"frame": 1, "symbol": "ArrowCut", "name": "tool"}, {"frame": 2, "empty": true}]}]},
  {"name": "AnimatedBoard", "kind": "clip", "frames": 3, "layers": [
     {"keys": [{"frame": 1, "symbol": "AnimatedArrow", "name": "tool"}, {"frame": 2, "empty": true}]}]}
)";

// From here the strip covers stage x 80 to 120 and y 100 to 300, so a strip y becomes a stage y by
// adding 100.
constexpr double kBoardX = 100, kBoardY = 100;

struct ArrowCutTest : ::testing::Test {
    test::CutArt art{kArrowArt, {"cutMusic"}};
    test::BusLog bus{{GameType::PROGRESS_STEP}};
    test::CutCounter cuts;
    std::shared_ptr<rt::MovieClip> board;
    std::shared_ptr<ArrowCut> tool;

    void SetUp() override { makeBoard("Board"); }
    void makeBoard(const std::string& symbol) {
        if (board) art.root->removeChild(board.get());
        board = art.place<rt::MovieClip>(symbol, kBoardX, kBoardY);
        ASSERT_TRUE(board);
        auto* made = board->getChildByNameAs<ArrowCut>("tool");
        ASSERT_TRUE(made);
        tool = made->self<ArrowCut>();
        tool->addEventListener(ArrowCut::CUT_DOWN, cuts.listener);
    }
    rt::Sprite& strip() const { return *tool->getChildByNameAs<rt::Sprite>("mc"); }
    // A stroke along the strip from one strip y to another, in steps of 10 units, within one frame.
    void stroke(double fromY, double toY) {
        art.runtime.press(kBoardX, kBoardY + fromY);
        double step = toY > fromY ? 10 : -10;
        // Stops short of toY, and the move after the loop lands exactly on it: 10 to 101 goes
        // through 20, 30 and so on to 100, then 101.
        for (double y = fromY + step; step > 0 ? y < toY : y > toY; y += step)
            art.runtime.move(kBoardX, kBoardY + y);
        art.runtime.move(kBoardX, kBoardY + toY);
        art.runtime.release(kBoardX, kBoardY + toY);
    }
};

TEST_F(ArrowCutTest, IsArmedAsTheArtMakesItAndHoldsItsBoard) {
    EXPECT_EQ(tool->currentFrame(), 1);
    EXPECT_FALSE(tool->isPlaying());
    EXPECT_TRUE(tool->buttonMode());
    art.runtime.advanceFrames(3);
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(ArrowCutTest, OnlyADownwardStrokeOfMoreThanNinetyUnitsCuts) {
    struct Case {
        double fromY, toY;
        bool cuts;
    };
    // 10 to 100 is exactly 90 units and does not cut, while 101 makes it 91. 190 to 5 is long
    // enough at 185 units but runs upward.
    for (const Case& c : {Case{10, 100, false}, Case{10, 101, true}, Case{190, 5, false}, Case{40, 195, true}}) {
        SCOPED_TRACE(std::to_string(c.fromY) + " -> " + std::to_string(c.toY));
        makeBoard("Board");
        bus.lines.clear();
        cuts.count = 0;
        stroke(c.fromY, c.toY);
        EXPECT_EQ(cuts.count, c.cuts ? 1 : 0);
        EXPECT_EQ(bus.lines, c.cuts ? std::vector<std::string>{"PROGRESS_STEP:null:add"} : std::vector<std::string>{});
        EXPECT_EQ(board->isPlaying(), c.cuts);
        if (!c.cuts) {
            EXPECT_EQ(tool->currentFrame(), 1);
        }
        EXPECT_TRUE(strip().graphics().empty());
    }
}

TEST_F(ArrowCutTest, TheArrowFollowsTheStrokeWithinItsFrames) {
    art.runtime.press(kBoardX, kBoardY + 1);
    struct Step {
        double y;
        int frame;
    };
    // The frame goes back as well as forward. From the press at 1, 55 units down give frame 5 and
    // 22 give frame 2, while 189 units stay on the last frame and 4 on the first.
    for (const Step& s : {Step{56, 5}, Step{112, 10}, Step{190, 10}, Step{120, 10}, Step{23, 2}, Step{5, 1}}) {
        art.runtime.move(kBoardX, kBoardY + s.y);
        EXPECT_EQ(tool->currentFrame(), s.frame) << s.y;
        EXPECT_EQ(tool->pos().y, s.y);
        EXPECT_EQ(tool->startPos().y, 1);
    }
    EXPECT_FALSE(strip().graphics().empty()); // the stroke is recorded while it lasts
}

TEST_F(ArrowCutTest, LeavingTheStripEndsTheStrokeThere) {
    art.runtime.press(kBoardX, kBoardY + 10);
    art.runtime.move(kBoardX, kBoardY + 50);
    art.runtime.move(kBoardX + 60, kBoardY + 50); // off the strip after 40 units: no cut
    EXPECT_EQ(tool->currentFrame(), 1);
    // The button is still down, but coming back onto the strip does not resume the stroke;
    // otherwise 10 to 190 would be 180 units and would cut.
    art.runtime.move(kBoardX, kBoardY + 80);
    art.runtime.move(kBoardX, kBoardY + 190);
    art.runtime.release(kBoardX, kBoardY + 190);
    EXPECT_EQ(cuts.count, 0);

    // Leaving the strip low enough cuts at that moment, before any release.
    art.runtime.press(kBoardX, kBoardY + 10);
    art.runtime.move(kBoardX, kBoardY + 150);
    art.runtime.move(kBoardX + 60, kBoardY + 150);
    EXPECT_EQ(cuts.count, 1);
}

TEST_F(ArrowCutTest, AToolCutsOnceUntilArmedAgain) {
    stroke(10, 150);
    stroke(10, 150);
    EXPECT_EQ(cuts.count, 1);
    // Arming again stops the board that the first cut set playing. No frame is advanced in
    // between, because the board's frame 2 is empty and would take the tool away.
    tool->structInit();
    EXPECT_EQ(tool->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
    stroke(10, 150);
    EXPECT_EQ(cuts.count, 2);
}

TEST_F(ArrowCutTest, TheCutSoundPlaysOnItsOwnChannelOrIsReportedMissing) {
    struct Case {
        const char* name; // null: never given one
        bool plays;
        bool logged;
    };
    // The fixture's art is given cutMusic but not sawMusic, so the latter leads to a log line;
    // with no name there is neither sound nor log. The cut itself is expected in all three cases.
    for (const Case& c : {Case{nullptr, false, false}, Case{"cutMusic", true, false}, Case{"sawMusic", false, true}}) {
        SCOPED_TRACE(c.name ? c.name : "none");
        makeBoard("Board");
        art.runtime.log().clear();
        if (c.name) tool->cutWithMusic(c.name);
        stroke(10, 150);
        ASSERT_EQ(cuts.count, 1);
        cuts.count = 0;
        EXPECT_EQ(tool->soundChannel() && tool->soundChannel()->playing(), c.plays);
        EXPECT_EQ(art.runtime.log().contains("没有音乐文件"), c.logged);
    }
}

TEST_F(ArrowCutTest, AToolWithItsOwnAnimationPlaysThatInsteadOfTheBoard) {
    // Bound before the board is placed, so that its "tool" is created as an ArrowCut and makeBoard
    // can find it.
    art.library->classes().bind<ArrowCut>("AnimatedArrow");
    makeBoard("AnimatedBoard");
    ASSERT_TRUE(tool);
    auto* animation = tool->getChildByNameAs<rt::MovieClip>("amc");
    // Stopped first, so that a clip found playing after the stroke must have been started by the
    // cut.
    animation->stop();
    stroke(10, 150);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FALSE(board->isPlaying());
    EXPECT_EQ(cuts.count, 1);
}

TEST_F(ArrowCutTest, OffTheStageItListensNoMore) {
    art.runtime.press(kBoardX, kBoardY + 10);
    art.runtime.move(kBoardX, kBoardY + 60);
    art.root->removeChild(board.get());
    EXPECT_TRUE(strip().graphics().empty());
    // Putting the board back does not arm the tool: neither the rest of the broken stroke, 140
    // units from its press, nor a whole new one cuts.
    art.root->addChild(board);
    art.runtime.move(kBoardX, kBoardY + 150);
    art.runtime.release(kBoardX, kBoardY + 150);
    stroke(10, 150);
    EXPECT_EQ(cuts.count, 0);
}

} // namespace
