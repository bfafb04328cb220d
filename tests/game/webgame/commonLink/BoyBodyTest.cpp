/*
 * Poses reach the figure as SELECT_GOOD events on the shared bus, and the tests read back the
 * frame it shows. The frame changes within the send, and 500 ms after the latest pose it returns
 * to the normal one. Leaving the stage ends this for good.
 */
#include "webgame/commonLink/BoyBody.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

const char* kBoyArt = R"(
  {"name": "Pose", "kind": "shape", "draw": [{"fill": "#FFDDBB", "circle": [0, 0, 30]}]},
  {"name": "BoyBody", "kind": "clip", "frames": 3, "layers": [{"keys": [{"frame": 1, "symbol": "Pose"}]}]}
)";

struct BoyBodyTest : ::testing::Test {
    test::ShellArt art{kBoyArt};
    std::shared_ptr<BoyBody> boy = art.place<BoyBody>("BoyBody", 200, 400);

    void pose(rt::Value data) { API::eventListener().send(GameType::SELECT_GOOD, std::move(data)); }
};

TEST_F(BoyBodyTest, StandsStillInTheNormalPose) {
    ASSERT_TRUE(boy);
    art.runtime.advanceFrames(5);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_NORMAL);
    EXPECT_FALSE(boy->isPlaying());
}

TEST_F(BoyBodyTest, APoseLastsFiveHundredMillisecondsAfterTheLatestOne) {
    pose(BoyBody::TYPE_SUCESS);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_SUCESS);
    art.runtime.advanceTime(300);
    pose(BoyBody::TYPE_ERROR);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_ERROR);
    // The clock goes from 300 to 799 ms, past the 500 at which the first pose alone would have
    // ended; one more millisecond reaches 300 + 500.
    art.runtime.advanceTime(499);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_ERROR); // the first pose's wait was cancelled
    art.runtime.advanceTime(1);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_NORMAL);
    EXPECT_FALSE(boy->isPlaying());
}

TEST_F(BoyBodyTest, ThePoseNumberIsReadAsAnInteger) {
    pose("3");
    EXPECT_EQ(boy->currentFrame(), 3);
    // Truncation gives 2, while rounding would leave the 3 already shown.
    pose(2.7);
    EXPECT_EQ(boy->currentFrame(), 2);
}

TEST_F(BoyBodyTest, OffTheStageItNoLongerReacts) {
    art.root->removeChild(boy.get());
    // Coming back to the stage does not subscribe the figure again.
    art.root->addChild(boy);
    pose(BoyBody::TYPE_SUCESS);
    EXPECT_EQ(boy->currentFrame(), BoyBody::TYPE_NORMAL);
}

TEST_F(BoyBodyTest, AFigureThatGoesDuringAPoseIsLeftAlone) {
    pose(BoyBody::TYPE_ERROR);
    std::weak_ptr<BoyBody> watch = boy;
    art.root->removeChild(boy.get());
    // Drops the last owner, so expiry proves that neither the bus nor the running wait keeps the
    // figure alive.
    boy.reset();
    EXPECT_TRUE(watch.expired());
    art.runtime.advanceTime(600);
    pose(BoyBody::TYPE_SUCESS); // no subscriber left to reach
    EXPECT_FALSE(art.runtime.log().contains("Error"));
}

} // namespace
