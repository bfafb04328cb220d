#include "cooking/RowCutUtils.h"

#include "cooking/cut/ArrowCut.h"
#include "game/cooking/cut/CutArt.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"

#include "runtime/sound/SoundChannel.h"

#include <gtest/gtest.h>

using namespace game;
using game::cooking::ArrowCut;
using game::cooking::RowCutUtils;

namespace {

// Cutting boards at (100, 100). "RowBoard" has five frames: an arrow tool "tool" on frame 1, a new one on frame 2,
// none on frame 3, then the frame before the last and the last. "ShortBoard" has three: a tool on frame 1 only.
// Both carry the knife "knif" on every frame. A tool's strip spans y 0 to 200 of the board.
const char* kRowArt = R"(
  {"name": "Strip", "kind": "shape", "draw": [{"fill": "#DDAA66", "rect": [-20, 0, 40, 200]}]},
  {"name": "StripClip", "kind": "sprite", "children": [{"symbol": "Strip"}]},
  {"name": "ArrowCut", "kind": "clip", "frames": 10, "layers": [{"keys": [{"frame": 1, "symbol": "StripClip", "name": "mc"}]}]},
  {"name": "Blade", "kind": "shape", "draw": [{"fill": "#CCCCCC", "rect": [-30, -30, 60, 60]}]},
  {"name": "Knife", "kind": "sprite", "children": [{"symbol": "Blade"}]},
  {"name": "RowBoard", "kind": "clip", "frames": 5, "layers": [
     {"keys": [{"frame": 1, "symbol": "ArrowCut", "name": "tool"},
               {"frame": 2, "symbol": "ArrowCut", "name": "tool", "new": true},
               {"frame": 3, "empty": true}]},
     {"keys": [{"frame": 1, "symbol": "Knife", "name": "knif", "x": 500, "y": 500}]}]},
  {"name": "ShortBoard", "kind": "clip", "frames": 3, "layers": [
     {"keys": [{"frame": 1, "symbol": "ArrowCut", "name": "tool"}, {"frame": 2, "empty": true}]},
     {"keys": [{"frame": 1, "symbol": "Knife", "name": "knif", "x": 500, "y": 500}]}]}
)";

constexpr double kBoardX = 100, kBoardY = 100;

struct RowCutUtilsTest : ::testing::Test {
    test::CutArt art{kRowArt, {"cutMusic"}};
    std::shared_ptr<RowCutUtils> cutter = rt::make<RowCutUtils>();
    std::shared_ptr<rt::MovieClip> board;
    int endRuns = 0;

    void makeBoard(const std::string& symbol, bool withHandler) {
        board = art.place<rt::MovieClip>(symbol, kBoardX, kBoardY);
        ASSERT_TRUE(board);
        cutter->setData(board, withHandler ? HandlerAction::make([this] { ++endRuns; }) : nullptr);
    }
    ArrowCut* tool() const { return board->getChildByNameAs<ArrowCut>("tool"); }
    rt::Sprite& knife() const { return *board->getChildByNameAs<rt::Sprite>("knif"); }
    // A cutting stroke down the tool's strip, within one frame.
    void cut() {
        art.runtime.press(kBoardX, kBoardY + 10);
        art.runtime.move(kBoardX, kBoardY + 80);
        art.runtime.move(kBoardX, kBoardY + 150);
        art.runtime.release(kBoardX, kBoardY + 150);
    }
    // Whether the knife's origin sits on the stage point.
    bool knifeAt(double x, double y) const {
        rt::Point at = knife().localToGlobal({0, 0});
        return at.x == x && at.y == y;
    }
};

TEST_F(RowCutUtilsTest, StopsAtEachToolAndEndsAtTheLastFrameWithItsHandler) {
    makeBoard("RowBoard", true);
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        art.runtime.advanceFrames(1);
        ASSERT_EQ(board->currentFrame(), frame);
        EXPECT_FALSE(board->isPlaying());
        ASSERT_TRUE(tool());
        EXPECT_EQ(tool()->cutMusicName(), "cutMusic");
        // The knife follows the pointer without taking the presses meant for the tool.
        art.runtime.move(kBoardX + 5, kBoardY + 10);
        EXPECT_TRUE(knifeAt(kBoardX + 5, kBoardY + 10));
        EXPECT_FALSE(knife().mouseEnabled() || knife().mouseChildren());
        cut();
        EXPECT_TRUE(tool()->soundChannel() && tool()->soundChannel()->playing());
        EXPECT_TRUE(board->isPlaying());
        art.runtime.move(400, 400);
        EXPECT_FALSE(knifeAt(400, 400)); // let go once cut
        EXPECT_EQ(endRuns, 0);
    }
    art.runtime.advanceFrames(1); // frame 3 holds no tool: passed without stopping
    EXPECT_EQ(board->currentFrame(), 3);
    EXPECT_TRUE(board->isPlaying());
    art.runtime.advanceFrames(2);
    EXPECT_EQ(board->currentFrame(), 5);
    EXPECT_FALSE(board->isPlaying());
    EXPECT_EQ(endRuns, 1);
    EXPECT_FALSE(knife().visible());
    art.runtime.advanceFrames(5);
    EXPECT_EQ(board->currentFrame(), 5);
    EXPECT_EQ(endRuns, 1);
}

TEST_F(RowCutUtilsTest, WithoutAnEndHandlerTheClipPlaysOn) {
    makeBoard("ShortBoard", false);
    art.runtime.advanceFrames(1);
    cut();
    art.runtime.advanceFrames(2);
    EXPECT_EQ(board->currentFrame(), 3);
    EXPECT_TRUE(board->isPlaying());
    EXPECT_FALSE(knife().visible());
    art.runtime.advanceFrames(1); // round to the first frame and its new tool, which holds the clip again
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(RowCutUtilsTest, AGoneDriverLeavesTheClipToItsTools) {
    makeBoard("ShortBoard", true);
    cutter.reset();
    art.runtime.advanceFrames(1);
    cut();
    art.runtime.advanceFrames(2);
    EXPECT_EQ(board->currentFrame(), 3);
    EXPECT_EQ(endRuns, 0);
    EXPECT_EQ(tool(), nullptr);
}

} // namespace
