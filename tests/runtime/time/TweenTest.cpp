/*
 * Moves sprites with Tween::to and Tween::from under a HeadlessRuntime and checks values,
 * callbacks and lifetimes frame by frame. Durations and delays are in seconds, while the clock
 * moves in whole frames through advanceFrames. Tweens belong to the runtime's TweenManager, which
 * advances them on each tick, so a test can ignore the returned handle unless it wants to pause,
 * kill or inspect the tween. The manager does not own the target, and this decides when a sprite
 * may vanish in the middle of a tween.
 */
#include "runtime/time/Tween.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/time/Timer.h"
#include "runtime/time/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rt;

namespace {

// 20 frames a second: every tick falls on a whole 50 ms, so mid-tween values are exact.
HeadlessRuntime::Options everyFiftyMs() {
    HeadlessRuntime::Options o;
    o.frameRate = 20;
    return o;
}

// Goes through the current runtime, so it can be used only while one is alive.
size_t tweensRunning() { return Runtime::current()->singleton<TweenManager>().size(); }

TEST(Tween, ReachesTheEndValueExactlyAndCallsBackOnceAfterWritingIt) {
    HeadlessRuntime runtime; // the game's 30 fps
    auto sprite = make<Sprite>();
    int calls = 0;
    double xSeenByCallback = -1;
    Tween::to(sprite, 1, {{"x", 100}, {"alpha", 0.1}}, Easing::linear, [&] {
        ++calls;
        xSeenByCallback = sprite->x();
    });
    std::vector<double> xs;
    // The tween needs 30 frames for its second. The 15 extra ones would expose a second callback
    // or a value that moves on past the end.
    for (int i = 0; i < 45; ++i) {
        runtime.advanceFrames(1);
        xs.push_back(sprite->x());
    }
    EXPECT_EQ(sprite->x(), 100);
    // Compared exactly: adding a difference to the start value could miss 0.1 by rounding, so the
    // given end value itself has to be written.
    EXPECT_EQ(sprite->alpha(), 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(xSeenByCallback, 100);
    EXPECT_NEAR(xs[0], 100.0 / 30, 1e-9) << "the first tick moves the tween by the time since it was made";
    // Index 14 is the 15th tick, at 500 ms, halfway through the second.
    EXPECT_NEAR(xs[14], 50, 1e-9);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_EQ(tweensRunning(), 0u);
}

TEST(Tween, EasedValueHalfway) {
    struct Case {
        const char* name;
        double (*ease)(double);
        double expectedX;
    };
    // Expected positions at half the duration on a path from 0 to 100. quadOut gives 1 - 0.5² =
    // 0.75, quadIn 0.5² = 0.25 and cubicOut 1 - 0.5³ = 0.875.
    const Case cases[] = {
        {"linear", Easing::linear, 50},       {"quadOut", Easing::quadOut, 75},     {"quadIn", Easing::quadIn, 25},
        {"cubicOut", Easing::cubicOut, 87.5}, {"sineInOut", Easing::sineInOut, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRuntime runtime(everyFiftyMs());
        // The clock stands at 150 ms when the tween is made. Measured from 0, the linear case
        // would reach 65 instead of 50.
        runtime.advanceFrames(3); // tweens start when made, not at 0
        auto sprite = make<Sprite>();
        Tween::to(sprite, 1, {{"x", 100}}, c.ease);
        runtime.advanceFrames(10);
        EXPECT_NEAR(sprite->x(), c.expectedX, 1e-9);
    }
}

TEST(Tween, FromJumpsToTheGivenValuesAndMovesBackToTheCurrentOnes) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    sprite->setX(100);
    sprite->setScaleX(2);
    Tween::from(sprite, 0.5, {{"x", 0}, {"scaleX", 0}}, Easing::linear, {}, 0.5);
    EXPECT_EQ(sprite->x(), 0) << "written at once, even with a delay";
    EXPECT_EQ(sprite->scaleX(), 0);
    // These ten frames are exactly the 0.5 s delay. The next five cover 250 of the 500 ms of
    // movement, hence the 50 below.
    runtime.advanceFrames(10);
    EXPECT_EQ(sprite->x(), 0);
    runtime.advanceFrames(5);
    EXPECT_NEAR(sprite->x(), 50, 1e-9);
    runtime.advanceFrames(10);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(sprite->scaleX(), 2);
}

TEST(Tween, ToReadsItsStartValuesWhenItStartsMoving) {
    HeadlessRuntime runtime(everyFiftyMs());
    {
        SCOPED_TRACE("no delay: at once");
        auto sprite = make<Sprite>();
        Tween::to(sprite, 1, {{"x", 100}});
        sprite->setX(40); // too late: the tween has started from 0
        runtime.advanceFrames(10);
        // Halfway from 0 to 100. A start value read on the first tick would have been 40 and given
        // 70.
        EXPECT_NEAR(sprite->x(), 50, 1e-9);
    }
    SCOPED_TRACE("with a delay: when the delay is over");
    auto sprite = make<Sprite>();
    Tween::to(sprite, 1, {{"x", 100}}, Easing::linear, {}, 0.5);
    runtime.advanceFrames(5);
    EXPECT_EQ(sprite->x(), 0);
    sprite->setX(20); // changed while the tween waits out its delay
    // Brings the clock to 1000 ms after the tween was made: 500 of delay and 500 of movement, half
    // the duration.
    runtime.advanceFrames(15);
    EXPECT_NEAR(sprite->x(), 60, 1e-9); // halfway from 20 to 100
    runtime.advanceFrames(20);
    EXPECT_EQ(sprite->x(), 100);
}

TEST(Tween, KillTweensOfStopsOnlyThatObjectsTweensWithoutCallbacks) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto a = make<Sprite>();
    auto b = make<Sprite>();
    std::vector<std::string> done;
    Tween::to(a, 1, {{"x", 100}}, Easing::linear, [&] { done.push_back("a.x"); });
    Tween::to(a, 1, {{"y", 100}}, Easing::linear, [&] { done.push_back("a.y"); });
    Tween::to(b, 1, {{"x", 100}}, Easing::linear, [&] { done.push_back("b.x"); });
    runtime.advanceFrames(10);
    // Both tweens of a are halfway at this point, so their targets stay at 50 and their callbacks
    // never run.
    killTweensOf(a.get());
    EXPECT_EQ(tweensRunning(), 1u);
    runtime.advanceFrames(20);
    EXPECT_NEAR(a->x(), 50, 1e-9) << "a killed tween leaves its object where it was";
    EXPECT_NEAR(a->y(), 50, 1e-9);
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(done, (std::vector<std::string>{"b.x"}));
}

TEST(Tween, NewTweenOfTheSamePropertyLeavesTheOldOneRunning) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    std::vector<std::string> done;
    Tween::to(sprite, 1, {{"x", 100}}, Easing::linear, [&] { done.push_back("first"); });
    runtime.advanceFrames(2);
    // Made at 100 ms, it ends at 600, while the first runs until 1000. Both write x until then;
    // afterwards the first writes alone and finishes at its own end value.
    Tween::to(sprite, 0.5, {{"x", -100}}, Easing::linear, [&] { done.push_back("second"); });
    EXPECT_EQ(tweensRunning(), 2u);
    runtime.advanceFrames(20);
    EXPECT_EQ(done, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(sprite->x(), 100); // the last writer wins
}

TEST(Tween, TweenOfAnObjectThatIsGoneIsDroppedSilently) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    bool called = false;
    // The callback captures the flag and not the sprite. Capturing the sprite would keep it alive
    // through the tween and defeat the test. The handle is kept so that ended() can be asked
    // later.
    auto tween = Tween::to(sprite, 1, {{"x", 100}}, Easing::linear, [&] { called = true; });
    runtime.advanceFrames(5);
    std::weak_ptr<Sprite> watch = sprite;
    sprite.reset();
    ASSERT_TRUE(watch.expired()) << "a tween must not keep its object alive";
    runtime.advanceFrames(40);
    EXPECT_FALSE(called);
    EXPECT_TRUE(tween->ended());
    EXPECT_EQ(tweensRunning(), 0u);
}

TEST(Tween, KillingTweensInsideCallbacksIsSafe) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>(), d = make<Sprite>(), e = make<Sprite>();
    std::vector<std::string> done;
    // Declared ahead of the tweens because the callback captures these by reference and uses them
    // when it runs, long after they have been filled in.
    Tween* firstRaw = nullptr;
    std::shared_ptr<Tween> second, later;
    // Made in the order d, first, e, second, c. The first ends on the tick at 500 ms and its callback kills itself
    // (both ways), the second (due on the same tick), every tween of c (after it) and of d (before it), and makes
    // a new one.
    Tween::to(d, 2, {{"x", 100}});
    auto first = Tween::to(a, 0.5, {{"x", 10}}, Easing::linear, [&] {
        done.push_back("first");
        firstRaw->kill();
        killTweensOf(a.get()); // takes the tween whose callback this is out of the manager's list
        second->kill();
        killTweensOf(c.get());
        killTweensOf(d.get());
        // Starts at 500 ms from the end value 10, so it ends at 1000, on the last tick of the
        // second advanceFrames(10).
        later = Tween::to(a, 0.5, {{"x", 20}}, Easing::linear, [&] { done.push_back("later"); });
    });
    Tween::to(e, 1, {{"x", 100}});
    second = Tween::to(b, 0.5, {{"x", 10}}, Easing::linear, [&] { done.push_back("second"); });
    Tween::to(c, 0.5, {{"x", 10}}, Easing::linear, [&] { done.push_back("third"); });
    firstRaw = first.get();
    first.reset(); // the callback's own tween has no outside reference left
    runtime.advanceFrames(10);
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    EXPECT_EQ(a->x(), 10);
    // b was last moved on the tick at 450 ms, to about 9. Its turn at 500 came after the callback
    // of the first, which had killed it by then.
    EXPECT_LT(b->x(), 10) << "killed before its end was written";
    EXPECT_NEAR(e->x(), 50, 1e-9) << "kills during the walk must not make it pass over another tween";
    // 500 of 2000 ms is a quarter of the way to 100. d was made before the first tween and so had
    // already moved when the callback killed it.
    EXPECT_NEAR(d->x(), 25, 1e-9) << "d was killed after its move on this tick";
    runtime.advanceFrames(10);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "later"}));
    EXPECT_EQ(a->x(), 20);
    EXPECT_NEAR(d->x(), 25, 1e-9);
}

TEST(Tween, ThrowingCallbackIsLoggedAndOtherTweensFinish) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto a = make<Sprite>();
    auto b = make<Sprite>();
    bool bDone = false;
    Tween::to(a, 0.5, {{"x", 10}}, Easing::linear, [] { throw std::runtime_error("dough too sticky"); });
    Tween::to(b, 0.5, {{"x", 10}}, Easing::linear, [&] { bDone = true; });
    // Twice the duration, so a tween that threw and was left in the list would have time to throw
    // again or hold up the other.
    runtime.advanceFrames(20);
    EXPECT_TRUE(runtime.log().contains("dough too sticky"));
    EXPECT_TRUE(bDone);
    // The end value is written before the callback runs, so the exception cannot cost the sprite
    // its final position.
    EXPECT_EQ(a->x(), 10);
}

TEST(Tween, PausedTweenHoldsItsValueAndResumesWhereItWas) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    int calls = 0;
    auto tween = Tween::to(sprite, 1, {{"x", 100}}, Easing::linear, [&] { ++calls; });
    runtime.advanceFrames(5);
    tween->setPaused(true);
    // A full second of pause, longer than the 750 ms still to go. If paused time counted, the
    // tween would have ended when it was resumed.
    runtime.advanceFrames(20);
    EXPECT_NEAR(sprite->x(), 25, 1e-9);
    tween->setPaused(false);
    runtime.advanceFrames(10);
    EXPECT_NEAR(sprite->x(), 75, 1e-9);
    runtime.advanceFrames(5);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ZeroDurationEndsOnTheNextTickNotInsideTo) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    int calls = 0;
    Tween::to(sprite, 0, {{"x", 42}}, Easing::linear, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // Even with no duration the value is not written inside the call; value and callback both wait
    // for the next tick.
    EXPECT_EQ(sprite->x(), 0);
    runtime.advanceFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->x(), 42);
}

TEST(Tween, UnknownPropertiesAreLeftOutAndUntweenableTargetsRejected) {
    HeadlessRuntime runtime(everyFiftyMs());
    auto sprite = make<Sprite>();
    Tween::to(sprite, 0.5, {{"wobble", 3}, {"name", 1}, {"y", 30}});
    EXPECT_TRUE(runtime.log().contains("wobble"));
    EXPECT_TRUE(runtime.log().contains("name"));
    runtime.advanceFrames(10);
    // The remaining property still runs: an unknown name costs its own entry and a log line, not
    // the whole tween.
    EXPECT_EQ(sprite->y(), 30);

    // A target that cannot be tweened is an exception, unlike an unknown property, which is just
    // logged.
    EXPECT_THROW(Tween::to(make<Timer>(10), 1, {{"delay", 5}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(nullptr, 1, {{"x", 5}}), std::invalid_argument);
}

TEST(Tween, EverythingIsReleasedWhenTheRuntimeEnds) {
    std::weak_ptr<Sprite> watch;
    std::weak_ptr<Tween> watchTween;
    {
        HeadlessRuntime runtime(everyFiftyMs());
        auto sprite = make<Sprite>();
        // The callback holds the sprite: the manager owns the callback, so the sprite lives until the run ends.
        watchTween = Tween::to(sprite, 10, {{"x", 100}}, Easing::linear, [sprite] { sprite->setX(0); });
        watch = sprite;
        sprite.reset();
        // 150 ms of a 10 s tween, so the runtime ends in the middle of it, with both the tween and
        // its callback still held by the manager.
        runtime.advanceFrames(3);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(watchTween.expired());
}

} // namespace
