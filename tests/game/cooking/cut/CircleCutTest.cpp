/*
 * Checks the cut made by passing the pointer over a row of points, using scripted strokes on a
 * headless runtime. The fixture places a two-frame board, takes its child "cut" and counts
 * CUT_DOWN while a bus log collects PROGRESS_STEP. Strokes are built from passPoint, which moves
 * onto a point and off it again, since a point counts when it is left. The tests then follow the
 * cut's step, its drawn line and the board, which is held until the last point is done.
 */
#include "cooking/cut/CircleCut.h"

#include "cooking/cut/CutPoint.h"
#include "game/cooking/cut/CutArt.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;
using game::cooking::CircleCut;

namespace {

// A board of two frames whose first frame holds the cut "cut" at (200, 300): its points point_0, point_1 and
// point_2 (circles of radius 15) lie on the stage at x 200, 300 and 400, y 300; its "lineMC" lies below them.
const char* kCircleArt = R"(
  {"name": "Dot", "kind": "shape", "draw": [{"fill": "#FFCC00", "circle": [0, 0, 15]}]},
  {"name": "Ring", "kind": "shape", "draw": [{"stroke": {"w": 2, "c": "#FFFFFF"}, "circle": [100, 150, 40]}]},
  {"name": "CutPoint", "kind": "clip", "layers": [{"keys": [{"frame": 1, "symbol": "Dot"}]}]},
  {"name": "RingClip", "kind": "clip", "layers": [{"keys": [{"frame": 1, "symbol": "Ring"}]}]},
  {"name": "cooking.cut.CircleCut", "kind": "clip", "layers": [
     {"keys": [{"frame": 1, "symbol": "RingClip", "name": "lineMC"}]},
     {"keys": [{"frame": 1, "symbol": "CutPoint", "name": "point_0", "x": 0}]},
     {"keys": [{"frame": 1, "symbol": "CutPoint", "name": "point_1", "x": 100}]},
     {"keys": [{"frame": 1, "symbol": "CutPoint", "name": "point_2", "x": 200}]}]},
  {"name": "Board", "kind": "clip", "frames": 2, "layers": [
     {"keys": [{"frame": 1, "symbol": "cooking.cut.CircleCut", "name": "cut", "x": 200, "y": 300},
               {"frame": 2, "empty": true}]}]}
)";

constexpr double kY = 300;
double pointX(int number) { return 200 + 100 * number; }

struct CircleCutTest : ::testing::Test {
    test::CutArt art{kCircleArt};
    test::BusLog bus{{GameType::PROGRESS_STEP}};
    test::CutCounter cuts;
    std::shared_ptr<rt::MovieClip> board;
    std::shared_ptr<CircleCut> cut;

    void SetUp() override { makeBoard(); }
    // A fresh board in place of the last one.
    void makeBoard() {
        if (board) art.root->removeChild(board.get());
        board = art.place<rt::MovieClip>("Board");
        ASSERT_TRUE(board);
        auto* made = board->getChildByNameAs<CircleCut>("cut");
        ASSERT_TRUE(made);
        cut = made->self<CircleCut>();
        cut->addEventListener(CircleCut::CUT_DOWN, cuts.listener);
    }
    // Moves the pointer onto a point and off it again, below it.
    void passPoint(int number) {
        art.runtime.move(pointX(number), kY);
        // Stage y 340 is clear of the circles, which reach down to 315, so travelling sideways at
        // this height to another point touches none in between.
        art.runtime.move(pointX(number), kY + 40);
    }
    // One stroke, pressed away from the points, passing the given points in turn, then released.
    void stroke(const std::vector<int>& points) {
        art.runtime.press(150, kY + 40);
        for (int number : points)
            passPoint(number);
        art.runtime.release(450, kY + 40);
    }
};

TEST_F(CircleCutTest, KnowsItsChildrenAndHoldsItsBoard) {
    EXPECT_EQ(cut->pointNum(), 3u);
    EXPECT_TRUE(cut->point_0() && cut->point_1() && cut->point_2());
    EXPECT_TRUE(cut->lineMC());
    EXPECT_TRUE(cut->buttonMode());
    // A two-frame board left playing would stand on frame 2 after three advances.
    art.runtime.advanceFrames(3);
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(CircleCutTest, CompletesOnlyWhenThePointsAreLeftInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> strokes;
        bool complete;
    };
    // Progress is kept over releases, and a point out of turn is skipped without undoing it. In 1,
    // 0, 1, 2 the first 1 is ignored; in 1, 0, 2 just the 0 counts, because 1 is still due when 2
    // is passed; in 2, 1, 0 just the final 0 counts.
    const Case cases[] = {
        {"one stroke", {{0, 1, 2}}, true},
        {"one point per stroke", {{0}, {1}, {2}}, true},
        {"point 1 before point 0 is ignored", {{1, 0, 1, 2}}, true},
        {"out of order", {{1, 0, 2}}, false},
        {"backwards", {{2, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard();
        bus.lines.clear();
        cuts.count = 0;
        for (const auto& points : c.strokes)
            stroke(points);
        EXPECT_EQ(cuts.count, c.complete ? 1 : 0);
        EXPECT_EQ(bus.lines,
                  c.complete ? std::vector<std::string>{"PROGRESS_STEP:null:add"} : std::vector<std::string>{});
        EXPECT_EQ(board->isPlaying(), c.complete);
    }
}

TEST_F(CircleCutTest, TheLineShowsTheStrokeUntilRelease) {
    art.runtime.press(150, kY + 40);
    // Both positions are off the points, so this exercises the drawing alone.
    art.runtime.move(250, kY + 60);
    EXPECT_FALSE(cut->line()->graphics().empty());
    art.runtime.release(250, kY + 60);
    EXPECT_TRUE(cut->line()->graphics().empty());
}

TEST_F(CircleCutTest, ThePointsCountEvenWhereTheStrokeCrossesItsOwnTrail) {
    // Down through point 1 first (ignored), then 0, then back over point 1 along the trail already drawn.
    art.runtime.press(pointX(1), kY);
    art.runtime.move(pointX(1), kY + 40);
    art.runtime.move(pointX(0), kY + 40);
    passPoint(0);
    art.runtime.move(pointX(1), kY + 40);
    // The trail now lies over point 1. The pointer must still reach the point there, or the cut
    // would go on waiting for it and the count would stay 0.
    passPoint(1);
    passPoint(2);
    EXPECT_EQ(cuts.count, 1);
}

TEST_F(CircleCutTest, WhenDoneItLetsGoAndTheBoardMovesOn) {
    stroke({0, 1, 2});
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cut->step(), 0u);
    stroke({0, 1, 2});
    EXPECT_EQ(cuts.count, 1); // no longer listening
    // The board's frame 2 is empty, so playing on takes the cut off the board. The fixture's
    // shared pointer keeps the object alive for the parent check.
    art.runtime.advanceFrames(1);
    EXPECT_EQ(board->currentFrame(), 2);
    EXPECT_EQ(cut->parent(), nullptr);
}

TEST_F(CircleCutTest, LeavingTheStageForgetsThePointsPassed) {
    stroke({0, 1});
    EXPECT_EQ(cut->step(), 2u);
    // Taken off with two of the three points passed. The step falls to 0, and adding the board
    // again does not bring the listening back, so even a full stroke counts nothing.
    art.root->removeChild(board.get());
    EXPECT_EQ(cut->step(), 0u);
    art.root->addChild(board);
    stroke({0, 1, 2});
    EXPECT_EQ(cuts.count, 0);
}

} // namespace
