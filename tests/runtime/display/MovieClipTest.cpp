/*
 * Drives a four-frame clip on a headless stage and checks how playback, frame scripts and
 * timeline-made children interact. The fixture gives the runtime its symbols and the clip its
 * timeline; tests then move the clip by ticks or by go-tos. A go-to swaps the children at once,
 * while frame scripts wait for the drain at the end of the update. Frame numbers count from 1 but
 * setFrameScript slots count from 0, so slot 3 belongs to frame 4.
 */
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "support/TestSymbols.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// The id ties placements on neighbouring frames together: an equal id carries the same child on, a
// different id brings in another. In fourFrames both symbols use the default depth 1, so the box
// takes over the dot's place.
Placement place(int id, const std::string& symbol, const std::string& name, double x = 0, int depth = 1) {
    Placement p;
    p.id = id;
    p.depth = depth;
    p.symbol = symbol;
    p.name = name;
    p.matrix = Matrix::translation(x, 0);
    return p;
}

// A four-frame clip: "dot" on frames 1-2 (moving), "box" from frame 3 on, label "end" on frame 4.
std::shared_ptr<TimelineData> fourFrames() {
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(4);
    // Both dot ranges share id 1, so going from frame 1 to 2 moves one shape from x 0 to x 10
    // instead of making a second.
    tl->place(1, 1, place(1, "Dot", "dot", 0));
    tl->place(2, 2, place(1, "Dot", "dot", 10));
    tl->place(3, 3, place(2, "Box", "box", 5));
    tl->place(4, 4, place(2, "Box", "box", 6));
    tl->labels = {{"start", 1}, {"end", 4}};
    tl->finalize();
    return tl;
}

struct MovieClipTest : ::testing::Test {
    HeadlessRuntime rt;
    test::TestSymbols symbols;
    std::shared_ptr<MovieClip> clip;

    void SetUp() override {
        symbols.define("Dot", [] { return make<Shape>(); });
        symbols.define("Box", [] { return make<Shape>(); });
        // Some tests look up "dot" before any tick, so the symbols are in place before the clip
        // receives its timeline.
        rt.setSymbols(&symbols);
        clip = make<MovieClip>();
        clip->initTimeline(fourFrames());
        rt.stage().addChild(clip);
    }
};

TEST_F(MovieClipTest, HooksOnFirstAndLastFrameRun) {
    int first = 0, last = 0;
    rt.update([&] {
        clip->setFrameScript(0, [&] { ++first; });
        clip->setFrameScript(clip->totalFrames() - 1, [&] { ++last; });
    });
    EXPECT_EQ(first, 1); // the clip was made in this update and stands on frame 1
    // Three ticks take the clip from frame 1 to 4, where slot 3 (totalFrames 4, minus 1) runs for
    // the first time.
    rt.advanceFrames(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(last, 1);
    rt.advanceFrames(4); // playing through the frames again runs each hook again
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
}

TEST_F(MovieClipTest, HookForTheFrameJustMovedToRunsOnceAtTheEndOfTheUpdate) {
    // Leaves frame 1 first, so the run counted below comes from the go-to and not from the clip
    // being new.
    rt.advanceFrames(1);
    int runs = 0;
    rt.update([&] {
        clip->gotoAndStop("end");
        // Registering after the move is still in time, because scripts are run when the update
        // ends and not when the frame changes.
        clip->setFrameScript(3, [&] { ++runs; });
        EXPECT_EQ(runs, 0); // never inside the go-to
    });
    EXPECT_EQ(runs, 1);
    rt.advanceFrames(2); // stopped: no re-entry
    EXPECT_EQ(runs, 1);
}

// A slot holds one script, so the second registration replaces the first. If each registration
// were queued, the string would read "oldnew".
TEST_F(MovieClipTest, ReRegisteringASlotBeforeTheDrainRunsOnlyTheNewest) {
    std::string ran;
    rt.update([&] {
        clip->gotoAndStop(3);
        clip->setFrameScript(2, [&] { ran += "old"; });
        clip->setFrameScript(2, [&] { ran += "new"; });
    });
    EXPECT_EQ(ran, "new");
}

TEST_F(MovieClipTest, ScriptOfAFrameLeftBeforeTheDrainDoesNotRun) {
    int runs = 0;
    rt.update([&] {
        clip->setFrameScript(1, [&] { ++runs; });
        // Slot 1 belongs to frame 2, but the clip stands on frame 3 when the update ends, and slot
        // 2 is empty.
        clip->gotoAndStop(2);
        clip->gotoAndStop(3);
    });
    EXPECT_EQ(runs, 0);
}

TEST_F(MovieClipTest, ScriptsCanChainGoTosInOneDrain) {
    std::string ran;
    rt.update([&] {
        clip->setFrameScript(1, [&] {
            ran += "2";
            // A go-to from inside a script makes the drain look at the clip again. Otherwise frame
            // 4's script would not run in this update and the string would stay "2".
            clip->gotoAndStop(4);
        });
        clip->setFrameScript(3, [&] { ran += "4"; });
        clip->gotoAndStop(2);
    });
    EXPECT_EQ(ran, "24");
}

// Frames 1 and 2 send the clip to each other without end, so the update can return only if the
// drain gives up at some point. The message text is part of the check.
TEST_F(MovieClipTest, EndlessScriptLoopIsBoundedAndLogged) {
    rt.update([&] {
        clip->setFrameScript(0, [&] { clip->gotoAndStop(2); });
        clip->setFrameScript(1, [&] { clip->gotoAndStop(1); });
        clip->gotoAndStop(2);
    });
    EXPECT_TRUE(rt.log().contains("Frame scripts stopped"));
}

TEST_F(MovieClipTest, DestinationChildrenExistRightAfterGoto) {
    EXPECT_NE(clip->getChildByName("dot"), nullptr);
    clip->gotoAndStop("end");
    ASSERT_NE(clip->getChildByName("box"), nullptr);
    EXPECT_EQ(clip->getChildByName("dot"), nullptr);
    // The 6 is frame 4's own position; the jump skips frame 3, where the box would stand at 5.
    EXPECT_DOUBLE_EQ(clip->getChildByName("box")->x(), 6);
}

TEST_F(MovieClipTest, PlacementPersistsWithinItsSpanAndFollowsTheTimeline) {
    DisplayObject* dot = clip->getChildByName("dot");
    rt.advanceFrames(1);
    EXPECT_EQ(clip->getChildByName("dot"), dot);
    EXPECT_DOUBLE_EQ(dot->x(), 10);
    // The factory ran once: frame 2 reused the dot that frame 1 made.
    EXPECT_EQ(symbols.created["Dot"], 1);
}

TEST_F(MovieClipTest, CodeMovedChildKeepsItsPosition) {
    clip->getChildByName("box"); // none yet
    clip->gotoAndStop(3);
    DisplayObject* box = clip->getChildByName("box");
    // Setting the position from code takes the child out of the timeline's control; otherwise
    // frame 4 would put it at 6.
    box->setX(100);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("box"), box);
    EXPECT_DOUBLE_EQ(box->x(), 100);
}

TEST_F(MovieClipTest, ChildRemovedByCodeReturnsOnlyWithANewSpan) {
    clip->gotoAndStop(3);
    clip->removeChild(clip->getChildByName("box"));
    // Frames 3 and 4 share id 2, so this continues the span in which the box was removed and must
    // not bring it back.
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("box"), nullptr);
    clip->gotoAndStop(1);
    clip->gotoAndStop(3); // a new span of the placement starts
    EXPECT_NE(clip->getChildByName("box"), nullptr);
}

TEST_F(MovieClipTest, CodeAddedChildrenStayAndStayOnTop) {
    auto mine = make<Shape>();
    clip->addChild(mine);
    clip->gotoAndStop(3);
    // The box has replaced the dot by now, yet it goes in beneath the child added by code, which
    // keeps the last index.
    EXPECT_EQ(clip->getChildIndex(mine.get()), clip->numChildren() - 1);
    clip->gotoAndStop(1);
    EXPECT_TRUE(clip->contains(mine.get()));
    EXPECT_EQ(clip->getChildIndex(mine.get()), clip->numChildren() - 1);
}

TEST_F(MovieClipTest, GotoSemanticsTable) {
    // Numbers outside the range are clamped (99 to 4, 0 to 1), numeric text counts as a frame
    // number, and fractions are cut, not rounded: 2.7 gives 2.
    struct Case {
        Value frame;
        int expected;
    } cases[] = {{Value(2), 2}, {Value("end"), 4}, {Value(99), 4}, {Value(0), 1}, {Value("3"), 3}, {Value(2.7), 2}};
    for (const auto& c : cases) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentFrame(), c.expected) << c.frame.toText();
    }
    EXPECT_THROW(clip->gotoAndStop("nowhere"), std::invalid_argument);
    clip->gotoAndPlay(4);
    rt.advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 1); // last frame wraps to the first
    EXPECT_EQ(clip->currentLabel(), "start");
}

TEST_F(MovieClipTest, ClipMadeDuringAdvanceDoesNotAdvanceInThatTick) {
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(3);
    // Copied while the timeline is still three empty frames, so the inner clip does not contain a
    // placement of itself.
    auto inner = std::make_shared<TimelineData>(*tl);
    symbols.define("Inner", [inner] {
        auto c = make<MovieClip>();
        c->initTimeline(inner);
        return c;
    });
    tl->place(2, 2, place(7, "Inner", "inner"));
    // Frame 3 repeats id 7, so the inner clip survives the second tick and the pointer taken after
    // the first still refers to it.
    tl->place(3, 3, place(7, "Inner", "inner"));
    tl->finalize();
    auto outer = make<MovieClip>();
    outer->initTimeline(tl);
    rt.stage().addChild(outer);
    rt.advanceFrames(1);
    auto* made = dynamic_cast<MovieClip*>(outer->getChildByName("inner"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->currentFrame(), 1);
    rt.advanceFrames(1);
    EXPECT_EQ(made->currentFrame(), 2);
}

TEST_F(MovieClipTest, TickOrderIsAdvanceEnterFrameScriptsExitFrame) {
    std::vector<std::string> order;
    clip->setFrameScript(1, [&] { order.push_back("script@" + std::to_string(clip->currentFrame())); });
    clip->addEventListener(Event::ENTER_FRAME,
                           Listener([&](Event&) { order.push_back("enter@" + std::to_string(clip->currentFrame())); }));
    clip->addEventListener(Event::EXIT_FRAME, Listener([&](Event&) { order.push_back("exit"); }));
    rt.advanceFrames(1);
    // The enter listener already sees frame 2, so the playhead moves before any of the three
    // callbacks.
    EXPECT_EQ(order, (std::vector<std::string>{"enter@2", "script@2", "exit"}));
}

} // namespace
