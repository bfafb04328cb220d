/*
 * Runs Timer objects against a hand-driven Runtime and compares what they send with exact times
 * and counts. The usual path is to make a timer, attach record to it, start it, move the clock
 * with advanceTo and compare the log. Listeners run in the order they were added, so whether
 * record is attached before or after an acting listener decides which state it sees. The later
 * tests turn to ownership: who keeps a running timer alive, and what is left in the runtime's
 * queue once it stops or is destroyed.
 */
#include "runtime/time/Timer.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Timeouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rt;

namespace {

// What a timer sent, and when.
struct Sent {
    std::string type;
    double atMs;
    int count;
    // Compares all three members, with the time as an exact double, so a firing that drifted by a
    // fraction of a millisecond fails the test.
    bool operator==(const Sent&) const = default;
    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages; a firing
    // at 250 with count 1 prints as its type followed by "@250#1".
    friend void PrintTo(const Sent& s, std::ostream* os) { *os << s.type << "@" << s.atMs << "#" << s.count; }
};

// Records every TIMER and TIMER_COMPLETE of a timer with the runtime's time and the timer's count at that moment.
// The listeners hold the timer by raw pointer: a listener owning its own timer would be a cycle.
std::shared_ptr<std::vector<Sent>> record(Timer& timer) {
    // Shared between the listeners and the caller, so the log stays valid whichever of the timer
    // and the test's own handle goes first.
    auto log = std::make_shared<std::vector<Sent>>();
    Timer* t = &timer;
    for (const char* type : {TimerEvent::TIMER, TimerEvent::TIMER_COMPLETE})
        timer.addEventListener(type, Listener([log, t](Event& e) {
                                   log->push_back({e.type(), Runtime::current()->getTimer(), t->currentCount()});
                               }));
    return log;
}

// Drops the completion entries, for tests that care about the rhythm alone.
std::vector<double> firingTimes(const std::vector<Sent>& log) {
    std::vector<double> times;
    for (const auto& s : log)
        if (s.type == TimerEvent::TIMER) times.push_back(s.atMs);
    return times;
}

TEST(Timer, OneShotFiresOnceAtItsDelayThenCompletes) {
    Runtime runtime;
    auto timer = make<Timer>(250, 1);
    auto log = record(*timer);
    timer->start();
    EXPECT_TRUE(timer->running());

    runtime.advanceTo(249.9);
    EXPECT_TRUE(log->empty());
    runtime.advanceTo(2000);
    // Both events carry the same time and count: completion follows the last firing directly
    // instead of waiting another delay.
    std::vector<Sent> expected{{TimerEvent::TIMER, 250, 1}, {TimerEvent::TIMER_COMPLETE, 250, 1}};
    EXPECT_EQ(*log, expected);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 1);
    EXPECT_EQ(runtime.timers().size(), 0u);
}

TEST(Timer, RepeatingFiringsFallOnExactMultiplesOfTheDelay) {
    // Delays that do not divide the 30 fps frame interval, started between ticks: no firing may drift.
    struct Case {
        double delay;
        double startAt;
        double until;
        std::vector<double> expected;
    };
    // The third case gives 5 + 33.5 = 38.5, then 72 and 105.5; the next would be 139, past the end
    // at 110. These values have exact binary forms, so comparing doubles with == is sound here.
    const Case cases[] = {
        {100, 0, 350, {100, 200, 300}},
        {70, 10, 300, {80, 150, 220, 290}},
        {33.5, 5, 110, {38.5, 72, 105.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        Runtime runtime;
        runtime.advanceTo(c.startAt);
        auto timer = make<Timer>(c.delay);
        std::vector<int> seenByGetTimer;
        timer->addEventListener(TimerEvent::TIMER, Listener([&](Event&) { seenByGetTimer.push_back(getTimer()); }));
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(c.until);
        EXPECT_EQ(firingTimes(*log), c.expected);
        // An ASSERT, because the loop below indexes seenByGetTimer by the expected size and would
        // read past its end if firings were lacking.
        ASSERT_EQ(seenByGetTimer.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(seenByGetTimer[i], static_cast<int>(std::floor(c.expected[i])));
        EXPECT_TRUE(timer->running());
    }
}

TEST(Timer, StopKeepsTheCountResetClearsItAndStartWaitsAWholeDelay) {
    Runtime runtime;
    auto timer = make<Timer>(100, 3);
    auto log = record(*timer);
    timer->start();
    runtime.advanceTo(150);
    // Stopped 50 ms into the second wait. That part is forgotten: the start at 500 leads to a
    // firing at 600, not at 550.
    timer->stop();
    runtime.advanceTo(500);
    EXPECT_EQ(firingTimes(*log), (std::vector<double>{100}));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 1);

    timer->start();
    timer->start(); // a second start while running changes nothing
    runtime.advanceTo(650);
    EXPECT_EQ(firingTimes(*log), (std::vector<double>{100, 600}));
    EXPECT_EQ(timer->currentCount(), 2);

    // Called at 650 with a count of 2. The next start begins a full run of three, the first firing
    // coming at 650 + 100 = 750.
    timer->reset();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 0);
    log->clear();
    timer->start();
    runtime.advanceTo(5000);
    std::vector<Sent> expected{{TimerEvent::TIMER, 750, 1},
                               {TimerEvent::TIMER, 850, 2},
                               {TimerEvent::TIMER, 950, 3},
                               {TimerEvent::TIMER_COMPLETE, 950, 3}};
    EXPECT_EQ(*log, expected);
}

TEST(Timer, ChangingTheDelay) {
    {
        SCOPED_TRACE("while waiting: the wait starts again from now");
        Runtime runtime;
        auto timer = make<Timer>(100);
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(150);
        // Called at 150, halfway to the firing due at 200. That firing is dropped and the next
        // ones come at 150 + 300 = 450 and at 750.
        timer->setDelay(300);
        runtime.advanceTo(800);
        EXPECT_EQ(firingTimes(*log), (std::vector<double>{100, 450, 750}));
    }
    {
        SCOPED_TRACE("inside a TIMER listener: the distance to the next firing");
        Runtime runtime;
        auto timer = make<Timer>(100);
        Timer* t = timer.get();
        // The new delay counts from the firing being handled: 100 + 50 = 150, not 200. Later calls
        // set the same value again and must not disturb the rhythm.
        timer->addEventListener(TimerEvent::TIMER, Listener([t](Event&) { t->setDelay(50); }));
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(260);
        EXPECT_EQ(firingTimes(*log), (std::vector<double>{100, 150, 200, 250}));
    }
    {
        SCOPED_TRACE("while stopped: only the next start sees it");
        Runtime runtime;
        auto timer = make<Timer>(100);
        auto log = record(*timer);
        // Needs no start to be accepted. The run begins at 500, so the firings are at 540 and 580,
        // and 620 lies past the end.
        timer->setDelay(40);
        runtime.advanceTo(500);
        EXPECT_TRUE(log->empty());
        timer->start();
        runtime.advanceTo(590);
        EXPECT_EQ(firingTimes(*log), (std::vector<double>{540, 580}));
    }
}

TEST(Timer, RepeatCountChangesWhileRunning) {
    {
        SCOPED_TRACE("lowered to the count already reached: stops at once, no complete");
        Runtime runtime;
        auto timer = make<Timer>(100, 10);
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(250);
        // The count is already 2 from the firings at 100 and 200. Stopping this way sends nothing,
        // so the log still ends with a TIMER entry.
        timer->setRepeatCount(2);
        EXPECT_FALSE(timer->running());
        runtime.advanceTo(1000);
        EXPECT_EQ(log->size(), 2u);
        EXPECT_EQ(log->back().type, TimerEvent::TIMER);
    }
    {
        SCOPED_TRACE("raised by a listener of the last firing: goes on to the new count");
        Runtime runtime;
        auto timer = make<Timer>(100, 1);
        Timer* t = timer.get();
        timer->addEventListener(TimerEvent::TIMER, Listener([t](Event&) {
                                    // At this moment the count equals the old repeat count of 1.
                                    // The timer must look at the repeat count again after its
                                    // listeners have run, or it would complete here.
                                    if (t->currentCount() == 1) t->setRepeatCount(3);
                                }));
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(1000);
        std::vector<Sent> expected{{TimerEvent::TIMER, 100, 1},
                                   {TimerEvent::TIMER, 200, 2},
                                   {TimerEvent::TIMER, 300, 3},
                                   {TimerEvent::TIMER_COMPLETE, 300, 3}};
        EXPECT_EQ(*log, expected);
    }
    {
        SCOPED_TRACE("set to 0: runs forever");
        Runtime runtime;
        auto timer = make<Timer>(100, 2);
        timer->setRepeatCount(0);
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(1000);
        // Ten firings, from 100 to 1000, and no completion among them; a completion entry would
        // make the size 11.
        EXPECT_EQ(log->size(), 10u);
        EXPECT_TRUE(timer->running());
    }
}

TEST(Timer, ListenerThatRestartsOrStopsOnTheLastFiringSuppressesComplete) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*action)(Timer&);
        std::vector<Sent> expected;
    };
    const Case cases[] = {
        {"stop", [](Timer& t) { t.stop(); }, {{TimerEvent::TIMER, 100, 1}}},
        // The restarted run is a run of its own: one firing a whole delay later, then its complete. (The recorder
        // listens after the resetting listener, so it sees the first firing's count already reset.)
        {"reset and start",
         [](Timer& t) { t.reset(), t.start(); },
         {{TimerEvent::TIMER, 100, 0}, {TimerEvent::TIMER, 200, 1}, {TimerEvent::TIMER_COMPLETE, 200, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        auto timer = make<Timer>(100, 1);
        Timer* t = timer.get();
        auto action = c.action;
        // Lets the action happen on the first firing only. Without it "reset and start" would
        // restart the run at each firing and the timer would never complete.
        auto acted = std::make_shared<bool>(false);
        timer->addEventListener(TimerEvent::TIMER, Listener([t, action, acted](Event&) {
                                    if (!*acted) action(*t);
                                    *acted = true;
                                }));
        auto log = record(*timer);
        timer->start();
        runtime.advanceTo(1000);
        EXPECT_EQ(*log, c.expected);
        EXPECT_FALSE(timer->running());
        // Checks the queue as well as the flag, since a firing left behind would still be waiting
        // there after running() turned false.
        EXPECT_EQ(runtime.timers().size(), 0u);
    }
}

TEST(Timer, DelaysBelowOneMillisecondAreRaisedAndInvalidOnesRejected) {
    Runtime runtime;
    EXPECT_EQ(Timer(0).delay(), Timer::kMinimumDelayMs);
    EXPECT_EQ(Timer(0.25).delay(), Timer::kMinimumDelayMs);
    EXPECT_EQ(Timer(1.5).delay(), 1.5);
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Timer{bad}, std::invalid_argument);
        Timer ok(10);
        // A rejected value must leave the old one in place, which the check of 10 below confirms.
        EXPECT_THROW(ok.setDelay(bad), std::invalid_argument);
        EXPECT_EQ(ok.delay(), 10);
    }

    // A zero-delay timer still lets the clock move: one firing per millisecond.
    auto fast = make<Timer>(0);
    auto log = record(*fast);
    fast->start();
    runtime.advanceTo(5);
    EXPECT_EQ(firingTimes(*log), (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST(Timer, StartedTimerNobodyHoldsFiresUntilStopped) {
    Runtime runtime;
    std::weak_ptr<Timer> watch;
    std::vector<double> times;
    {
        auto timer = make<Timer>(100, 3);
        timer->addEventListener(TimerEvent::TIMER, Listener([&](Event&) { times.push_back(runtime.getTimer()); }));
        timer->start();
        // After this block the test holds just a weak pointer, so whatever keeps the timer alive
        // is the run itself.
        watch = timer;
    }
    runtime.advanceTo(150);
    EXPECT_FALSE(watch.expired());
    runtime.advanceTo(1000);
    EXPECT_EQ(times, (std::vector<double>{100, 200, 300}));
    EXPECT_TRUE(watch.expired()) << "a finished timer must be released";

    // Stopping from a listener releases the hold too (the dispatch keeps it alive until it ends).
    {
        auto timer = make<Timer>(100);
        Timer* t = timer.get();
        timer->addEventListener(TimerEvent::TIMER, Listener([t](Event&) {
                                    // Started at 1000, it fires at 1100 and stops itself at 1200,
                                    // well before the clock reaches 1500.
                                    if (t->currentCount() == 2) t->stop();
                                }));
        timer->start();
        watch = timer;
    }
    runtime.advanceTo(1500);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(runtime.timers().size(), 0u);

    // Stopped from outside any dispatch by someone who kept only a raw pointer: stop drops the last reference.
    // (A token held by its listener shows when the timer is gone; a weak_ptr would keep its memory allocated.)
    Timer* orphan = nullptr;
    // The use count is 2 while the listener exists and falls to 1 when the timer and its listener
    // are destroyed. The listener's ++*token changes the number held, not the use count.
    auto token = std::make_shared<int>(0);
    {
        auto timer = make<Timer>(100);
        timer->addEventListener(TimerEvent::TIMER, Listener([token](Event&) { ++*token; }));
        timer->start();
        orphan = timer.get();
    }
    runtime.advanceTo(1600);
    EXPECT_EQ(*token, 1);
    // The timer is destroyed during this call, so orphan must not be used after it.
    orphan->stop();
    EXPECT_EQ(token.use_count(), 1) << "the stopped timer must be released";
}

TEST(Timer, RunningTimersDieWithTheirRuntime) {
    std::weak_ptr<Timer> watch;
    {
        Runtime runtime;
        auto timer = make<Timer>(100);
        timer->start();
        watch = timer;
        // This resets the shared_ptr and so gives up the test's reference; it is not Timer::reset,
        // which would stop the timer.
        timer.reset();
        runtime.advanceTo(450);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(Timer, TimerHeldByValueWithdrawsItsFiringWhenDestroyed) {
    Runtime runtime;
    int fired = 0;
    {
        // Lives on the stack with no shared_ptr owning it, so starting it cannot rely on shared
        // ownership. Its destructor has to take the pending firing, due at 300, out of the queue.
        Timer timer(100);
        timer.addEventListener(TimerEvent::TIMER, Listener([&](Event&) { ++fired; }));
        timer.start();
        runtime.advanceTo(250);
        EXPECT_EQ(fired, 2);
    }
    EXPECT_EQ(runtime.timers().size(), 0u);
    runtime.advanceTo(1000);
    EXPECT_EQ(fired, 2);
}

TEST(Timer, StopOfATimerThatOutlivedItsRuntimeIsHarmless) {
    auto first = std::make_unique<Runtime>();
    auto kept = make<Timer>(100);
    kept->start();
    // Destroys the first runtime while kept still refers to its run. This comes before the next
    // runtime is built, so the two never exist together.
    first.reset();
    Runtime next;
    auto other = make<Timer>(100);
    other->start();
    // The one queue entry that must survive this call belongs to other.
    kept->stop();
    EXPECT_FALSE(kept->running());
    EXPECT_EQ(next.timers().size(), 1u) << "stopping the orphan must not touch the new runtime's queue";
}

} // namespace
