#include "webgame/utils/FrameUtils.h"

#include "game/webgame/SoundArt.h"
#include "webgame/handler/HandlerAction.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sound/SoundMixer.h"
#include "support/TestSymbols.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace game;

namespace {

// A 21-frame clip: labels "mix1" on frame 5 and "mix2" on frame 9, a child "bowl" on frame 11 only.
std::shared_ptr<rt::TimelineData> twentyOneFrames() {
    auto tl = std::make_shared<rt::TimelineData>();
    tl->frames.resize(21);
    rt::Placement bowl;
    bowl.id = 1;
    bowl.depth = 1;
    bowl.symbol = "Bowl";
    bowl.name = "bowl";
    tl->place(11, 11, bowl);
    tl->labels = {{"mix1", 5}, {"mix2", 9}};
    tl->finalize();
    return tl;
}

struct FrameUtilsTest : ::testing::Test {
    rt::HeadlessRuntime rt;
    rt::test::TestSymbols symbols;
    std::shared_ptr<rt::MovieClip> clip;

    void SetUp() override {
        symbols.define("Bowl", [] { return rt::make<rt::Shape>(); });
        rt.setSymbols(&symbols);
    }
    // Makes the clip on the stage and runs `registration` in the same update.
    void makeClip(const std::function<void()>& registration) {
        rt.update([&] {
            clip = rt::make<rt::MovieClip>();
            clip->initTimeline(twentyOneFrames());
            rt.stage().addChild(clip);
            registration();
        });
    }
    // An action that notes the frame (from 1) it ran on.
    std::shared_ptr<IHandlerAction> noteFrame(std::vector<int>& runs) {
        return HandlerAction::make([this, &runs] { runs.push_back(clip->currentFrame()); });
    }
};

// First frame, middle frame of 21 (the integer part of 21 / 2 is 10) and last frame: each runs on its own frame,
// once per pass, the first one also for the frame the clip was created on.
TEST_F(FrameUtilsTest, IndexHooksRunOnEveryEntryOfTheirFrame) {
    std::vector<int> first, middle, last;
    makeClip([&] {
        FrameUtils::frameHandler(*clip, 0, noteFrame(first));
        FrameUtils::frameHandler(*clip, clip->totalFrames() / 2, noteFrame(middle));
        FrameUtils::frameHandler(*clip, clip->totalFrames() - 1, noteFrame(last));
    });
    EXPECT_EQ(first, std::vector<int>{1});
    rt.advanceFrames(20);
    EXPECT_EQ(middle, std::vector<int>{11});
    EXPECT_EQ(last, std::vector<int>{21});
    rt.advanceFrames(21); // a second pass, back on the last frame
    EXPECT_EQ(first, (std::vector<int>{1, 1}));
    EXPECT_EQ(middle, (std::vector<int>{11, 11}));
    EXPECT_EQ(last, (std::vector<int>{21, 21}));
}

TEST_F(FrameUtilsTest, LabelHookRunsAfterTheFrameContentIsInPlace) {
    makeClip([] {});
    clip->stop();
    bool bowlThere = false;
    std::vector<int> mixed;
    FrameUtils::frameHandler(*clip, "mix1", noteFrame(mixed));
    FrameUtils::frameHandler(*clip, 10,
                             HandlerAction::make([&] { bowlThere = clip->getChildByName("bowl") != nullptr; }));
    rt.update([&] { clip->gotoAndStop("mix1"); });
    rt.update([&] { clip->gotoAndStop(11); });
    EXPECT_EQ(mixed, std::vector<int>{5});
    EXPECT_TRUE(bowlThere);
}

// The cupboard doors re-register on every use and rely on each arrival running the latest action once.
TEST_F(FrameUtilsTest, ReplacedHookRunsOnlyTheNewestAction) {
    makeClip([] {});
    clip->stop();
    std::vector<std::string> runs;
    FrameUtils::frameHandler(*clip, 3, HandlerAction::make([&] { runs.push_back("old"); }));
    rt.update([&] {
        clip->gotoAndStop(4);
        // Registered for the frame just moved to, twice, before the update ends.
        FrameUtils::frameHandler(*clip, 3, HandlerAction::make([&] { runs.push_back("newer"); }));
        FrameUtils::frameHandler(*clip, 3, HandlerAction::make([&] { runs.push_back("newest"); }));
    });
    EXPECT_EQ(runs, std::vector<std::string>{"newest"});
}

TEST_F(FrameUtilsTest, UnknownLabelsAndIndicesAreLoggedAndIgnored) {
    makeClip([] {});
    EXPECT_TRUE(FrameUtils::hasFrameLabel(*clip, "mix2"));
    EXPECT_FALSE(FrameUtils::hasFrameLabel(*clip, "step"));
    int ran = 0;
    FrameUtils::frameHandler(*clip, "step", HandlerAction::make([&] { ++ran; }));
    FrameUtils::frameHandler(*clip, 21, HandlerAction::make([&] { ++ran; }));
    FrameUtils::frameHandler(*clip, -1, HandlerAction::make([&] { ++ran; }));
    rt.advanceFrames(25);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(rt.log().contains("FrameUtils: no frame label step"));
    EXPECT_TRUE(rt.log().contains("FrameUtils: no frame index 21"));
    EXPECT_FALSE(clip->hasFrameScript(20));
}

TEST_F(FrameUtilsTest, FailingActionIsPassedToTheFrameLoop) {
    int later = 0;
    makeClip([&] {
        FrameUtils::frameHandler(*clip, 1, HandlerAction::make([] { throw std::runtime_error("hook broke"); }));
        FrameUtils::frameHandler(*clip, 2, HandlerAction::make([&] { ++later; }));
    });
    rt.advanceFrames(2);
    EXPECT_TRUE(rt.log().contains("hook broke"));
    EXPECT_EQ(later, 1);
}

struct FrameUtilsSoundTest : FrameUtilsTest {
    test::SoundArt art{{{"waterSound2", 100}}};
    size_t playing() { return rt::SoundMixer::current().playingCount(); }
};

// The sound accompanies frames 5 to 8 on each pass; the actions hooked on the same frames (before and after the
// sound was attached) still run.
TEST_F(FrameUtilsSoundTest, SoundPlaysFromStartLabelToEndLabelBesideTheHooks) {
    std::vector<int> atStart, atEnd;
    makeClip([&] {
        FrameUtils::frameHandler(*clip, "mix1", noteFrame(atStart));
        FrameUtils::playSound(*clip, "waterSound2", "mix1", "mix2");
        FrameUtils::frameHandler(*clip, "mix2", noteFrame(atEnd));
    });
    std::vector<size_t> heard;
    for (int frame = 2; frame <= 21 + 10; ++frame) {
        rt.advanceFrames(1);
        heard.push_back(playing());
    }
    // Frames 2..31: playing on 5-8 (indices 3-6) and on 26-29 of the second pass (indices 24-27).
    for (size_t i = 0; i < heard.size(); ++i) {
        bool inside = (i >= 3 && i <= 6) || (i >= 24 && i <= 27);
        EXPECT_EQ(heard[i], inside ? 1u : 0u) << "frame " << i + 2;
    }
    EXPECT_EQ(atStart, (std::vector<int>{5, 5}));
    EXPECT_EQ(atEnd, (std::vector<int>{9, 9}));
}

TEST_F(FrameUtilsSoundTest, SameStretchAgainReplacesItsCueAndLeavingTheStageStops) {
    makeClip([&] {
        FrameUtils::playSound(*clip, "waterSound2", "mix1", "mix2");
        FrameUtils::playSound(*clip, "waterSound2", "mix1", "mix2");
    });
    rt.advanceFrames(5);
    EXPECT_EQ(playing(), 1u);
    // Back into the stretch before its end: the sound starts over, not twice.
    rt.update([&] { clip->gotoAndPlay("mix1"); });
    EXPECT_EQ(playing(), 1u);
    rt.update([&] { rt.stage().removeChild(clip.get()); });
    EXPECT_EQ(playing(), 0u);
}

} // namespace
