/*
 * Drives EffectManager through the bus: a test sends an EffectParamVo as the data of a
 * GameType::EFFECT event, steps the frames by hand and looks at the children of the root sprite.
 * While an effect plays, the root holds the game, the effect clip above it and the blocker on top,
 * which keeps taps from the game. When the animation reaches its last frame, clip and blocker
 * leave the root and the request's callback runs. init() has to come before the first request, and
 * again for each new run, since it is given that run's root.
 */
#include "webgame/common/EffectManager.h"

#include "game/webgame/ShellArt.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/dataVo/EffectParamVo.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Effects: a 10-frame clip; a clip whose frame 2 holds a 5-frame "mc"; one whose frame 2 holds an unnamed clip;
// one whose frame 2 holds nothing; and a short 4-frame clip.
const char* kEffectArt = R"(
  {"name": "Spark", "kind": "shape", "draw": [{"fill": "#FFCC00", "circle": [0, 0, 20]}]},
  {"name": "Sparkle", "kind": "clip", "frames": 5, "layers": [{"keys": [{"frame": 1, "symbol": "Spark"}]}]},
  {"name": "sucessEffect", "kind": "clip", "frames": 10, "layers": [{"keys": [{"frame": 1, "symbol": "Spark"}]}]},
  {"name": "quickEffect", "kind": "clip", "frames": 4, "layers": [{"keys": [{"frame": 1, "symbol": "Spark"}]}]},
  {"name": "goldEffect", "kind": "clip", "frames": 3, "layers": [{"keys": [
     {"frame": 1, "symbol": "Spark", "name": "plain"},
     {"frame": 2, "symbol": "Sparkle", "name": "mc"},
     {"frame": 3, "empty": true}]}]},
  {"name": "firstChildEffect", "kind": "clip", "frames": 2, "layers": [{"keys": [
     {"frame": 1, "symbol": "Spark"}, {"frame": 2, "symbol": "Sparkle"}]}]},
  {"name": "hollowEffect", "kind": "clip", "frames": 2, "layers": [{"keys": [
     {"frame": 1, "symbol": "Spark"}, {"frame": 2, "empty": true}]}]}
)";

struct EffectManagerTest : ::testing::Test {
    // Declared first, so that the run exists before the game sprite is made and is still there
    // when that sprite is released.
    test::ShellArt art{kEffectArt, {"sucessMusic"}};
    std::shared_ptr<rt::Sprite> game = rt::make<rt::Sprite>();
    int gameTaps = 0;
    int callbacks = 0;

    void SetUp() override {
        // The game under the effects: one surface over the whole stage that counts its taps.
        game->graphics().beginFill(0x336699);
        game->graphics().drawRect(0, 0, 1024, 680);
        game->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++gameTaps; });
        art.root->addChild(game);
        EffectManager::init(*art.root);
    }

    // With goldType -1 the effect clip itself plays from its first frame. With 2 it is held on
    // frame 2 and a clip found there is played instead.
    std::shared_ptr<EffectParamVo> request(const std::string& name, int goldType = -1) {
        auto vo = rt::make<EffectParamVo>();
        vo->effectName = name;
        vo->goldType = goldType;
        vo->callback = [this] { ++callbacks; };
        return vo;
    }
    void send(const std::shared_ptr<EffectParamVo>& vo) { API::eventListener().send(GameType::EFFECT, vo); }
    // Searches from the top down and passes over the game and the blocker, which are not
    // MovieClips. The pointer owns nothing: once the effect has ended, a test should ask again and
    // not use the old one.
    rt::MovieClip* effectOnTop() const {
        for (int i = art.root->numChildren() - 1; i >= 0; --i)
            if (auto* clip = dynamic_cast<rt::MovieClip*>(art.root->getChildAt(i))) return clip;
        return nullptr;
    }
    // There is one blocker for all effects, so having the root as its parent is what tells whether
    // taps are held back.
    bool blocking() const { return EffectManager::blocker()->parent() == art.root.get(); }
};

TEST_F(EffectManagerTest, PlaysAtTheGoalWithItsSoundBlocksTapsAndCallsBackAtTheEnd) {
    auto vo = request("sucessEffect");
    vo->musicName = "sucessMusic";
    vo->goalPt = rt::Point{512, 340};
    send(vo);

    rt::MovieClip* effect = effectOnTop();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->typeName(), "sucessEffect");
    EXPECT_EQ(effect->x(), 512);
    EXPECT_EQ(effect->y(), 340);
    EXPECT_TRUE(MusicController::getInstance().isActive("sucessMusic"));
    EXPECT_TRUE(blocking());
    EXPECT_EQ(art.root->getChildIndex(EffectManager::blocker()), art.root->numChildren() - 1);

    art.runtime.click(100, 100);
    art.runtime.advanceFrames(8); // frame 9 of 10
    art.runtime.click(100, 100);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(effect->currentFrame(), 9);

    // The end comes on reaching the last frame, not after showing it: a clip of 10 frames starts
    // on 1 and needs 9 steps.
    art.runtime.advanceFrames(1); // the last frame
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(effectOnTop(), nullptr);
    EXPECT_FALSE(blocking());
    art.runtime.click(100, 100);
    EXPECT_EQ(gameTaps, 1);
    // Twice the clip's length again, to show that the callback does not repeat.
    art.runtime.advanceFrames(20);
    EXPECT_EQ(callbacks, 1);
}

TEST(EffectPlacementTest, WithoutAGoalTheEffectSitsAtTheStageCentreInWholePixels) {
    struct Case {
        int width, height;
        double x, y;
    };
    // The odd size shows that halves are cut off: 1023 / 2 = 511.5 gives 511 and 681 / 2 = 340.5
    // gives 340. Each size needs its own run, because the blocker takes its size at init.
    for (Case c : {Case{1024, 680, 512, 340}, Case{1023, 681, 511, 340}}) {
        test::ShellArt art{kEffectArt, {}, {c.width, c.height, 30}};
        EffectManager::init(*art.root);
        auto vo = rt::make<EffectParamVo>();
        vo->effectName = "sucessEffect";
        API::eventListener().send(GameType::EFFECT, vo);
        // No game sprite is added here, so child 0 is the effect and child 1 the blocker.
        ASSERT_EQ(art.root->numChildren(), 2);
        EXPECT_EQ(art.root->getChildAt(0)->x(), c.x) << c.width;
        EXPECT_EQ(art.root->getChildAt(0)->y(), c.y) << c.height;
        // The blocker covers the stage as it was at init.
        EXPECT_EQ(EffectManager::blocker()->width(), c.width);
        EXPECT_EQ(EffectManager::blocker()->height(), c.height);
    }
}

TEST_F(EffectManagerTest, AGoldFrameMakesItsInnerClipTheAnimation) {
    // Frame 1 of this clip holds only "plain", so "mc" can be found only after the clip has moved
    // to frame 2. The end of "mc" then removes the whole outer clip.
    send(request("goldEffect", 2));
    rt::MovieClip* effect = effectOnTop();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->currentFrame(), 2);
    EXPECT_FALSE(effect->isPlaying());
    auto* mc = effect->getChildByNameAs<rt::MovieClip>("mc");
    ASSERT_TRUE(mc);
    EXPECT_TRUE(mc->isPlaying());

    art.runtime.advanceFrames(3);
    EXPECT_EQ(effect->currentFrame(), 2); // the outer clip holds its frame while "mc" plays
    EXPECT_EQ(callbacks, 0);
    art.runtime.advanceFrames(1); // mc's fifth and last frame
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(effectOnTop(), nullptr);
    EXPECT_FALSE(blocking());
}

TEST_F(EffectManagerTest, WithoutAnInnerMcTheFirstChildIsTheAnimation) {
    send(request("firstChildEffect", 2));
    // The unnamed clip on frame 2 has 5 frames, so 4 steps take it from its first to its last.
    art.runtime.advanceFrames(4);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(effectOnTop(), nullptr);
}

TEST_F(EffectManagerTest, AGoldFrameWithoutAnimationLeavesTheClipAndNothingElse) {
    // Frame 2 is empty, so there is no animation whose end could be awaited. The clip stays on the
    // root, taps are not blocked and the callback does not run, so a caller must not count on it
    // here.
    send(request("hollowEffect", 2));
    EXPECT_TRUE(art.runtime.log().contains("还是没有找到"));
    rt::MovieClip* effect = effectOnTop();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->typeName(), "hollowEffect");
    EXPECT_FALSE(blocking());
    art.runtime.advanceFrames(10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(effectOnTop(), effect);
}

TEST_F(EffectManagerTest, UnusableRequestsAreIgnored) {
    // Data of another type, no data and an unknown symbol add no child to the root. The count of 3
    // below holds only if none of them left an effect behind.
    API::eventListener().send(GameType::EFFECT, 5);
    API::eventListener().send(GameType::EFFECT);
    send(request("noSuchEffect"));
    auto vo = request("sucessEffect");
    vo->musicName = "noSuchSound"; // the effect plays without it
    send(vo);
    ASSERT_EQ(art.root->numChildren(), 3); // the game, one effect, the blocker
    EXPECT_EQ(effectOnTop()->typeName(), "sucessEffect");
    EXPECT_FALSE(MusicController::getInstance().isActive("noSuchSound"));
}

TEST_F(EffectManagerTest, OfTwoOverlappingEffectsTheFirstToEndTakesTheBlocker) {
    send(request("sucessEffect"));
    send(request("quickEffect"));
    // The quick clip goes from frame 1 to 4 and takes the shared blocker away, while the other
    // effect stands on frame 4 of 10. From then on taps reach the game under an effect that is
    // still playing.
    art.runtime.advanceFrames(3); // the quick one ends
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(blocking());
    ASSERT_TRUE(effectOnTop());
    EXPECT_EQ(effectOnTop()->typeName(), "sucessEffect");
    art.runtime.click(100, 100);
    EXPECT_EQ(gameTaps, 1);
    // Six more steps bring the longer effect from frame 4 to 10. It still ends normally and calls
    // back, although the blocker has already gone.
    art.runtime.advanceFrames(6);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(effectOnTop(), nullptr);
}

} // namespace
