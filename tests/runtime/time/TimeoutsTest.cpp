/*
 * Drives setTimeout, setInterval, their clear functions and getTimer by moving a Runtime's clock
 * by hand. The free functions take no runtime argument, so a Runtime has to be alive before a
 * callback is set. advanceTo takes an absolute time in milliseconds and runs whatever falls due on
 * the way, in order. Callbacks leave their traces in locals captured by reference, and the
 * expectations read those once the clock has moved.
 */
#include "runtime/time/Timeouts.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rt;

namespace {

// A callback that writes its name and the time it ran.
struct Journal {
    std::vector<std::string> lines;
    // The time is read when the callback runs, not when it is made. The callback keeps a raw
    // pointer to this Journal, so the Journal must stay where it is until the last of its
    // callbacks has run or been cleared.
    std::function<void()> note(std::string name) {
        return [this, name] { lines.push_back(name + "@" + std::to_string(getTimer())); };
    }
};

TEST(Timeouts, RunInDueOrderAndEqualDueTimesInTheOrderSet) {
    Runtime runtime;
    Journal j;
    setTimeout(j.note("a"), 100);
    setTimeout(j.note("b"), 50);
    setTimeout(j.note("c"), 100);
    runtime.advanceTo(30);
    setTimeout(j.note("d"), 70); // due at 100 as well, set last
    // One millisecond short of 100, so an early firing of a, c or d would show.
    runtime.advanceTo(99);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b@50"}));
    runtime.advanceTo(1000);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b@50", "a@100", "c@100", "d@100"}));
}

TEST(Timeouts, ClearedBeforeDueNeverRuns) {
    Runtime runtime;
    Journal j;
    unsigned gone = setTimeout(j.note("gone"), 100);
    unsigned kept = setTimeout(j.note("kept"), 100);
    EXPECT_NE(gone, kept);
    runtime.advanceTo(50);
    clearTimeout(gone);
    clearTimeout(gone);  // twice: ignored
    clearTimeout(12345); // unknown: ignored
    runtime.advanceTo(1000);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"kept@100"}));
    clearTimeout(kept); // already ran: ignored
}

TEST(Timeouts, IntervalRunsOnExactMultiplesUntilClearedInsideItsOwnCallback) {
    Runtime runtime;
    std::vector<double> times;
    unsigned id = 0;
    id = setInterval(
        [&] {
            times.push_back(runtime.getTimer());
            // id is captured by reference because setInterval returns it after the lambda has been
            // built. Without this clear the jump to 10'000 would give 10000 / 40 = 250 runs.
            if (times.size() == 3) clearInterval(id);
        },
        40);
    runtime.advanceTo(10'000);
    EXPECT_EQ(times, (std::vector<double>{40, 80, 120}));
    EXPECT_EQ(runtime.timers().size(), 0u);
}

TEST(Timeouts, CallbackCanClearAnotherAndSetNewOnes) {
    Runtime runtime;
    Journal j;
    unsigned victim = setTimeout(j.note("victim"), 100);
    setTimeout(
        [&] {
            j.note("killer")();
            clearTimeout(victim);
            // A zero delay runs after this update, at the same time.
            setTimeout(j.note("soon"), 0);
        },
        100);
    // Set before the killer (a lower id), so it still runs first: ordering beats clearing.
    runtime.advanceTo(100);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"victim@100", "killer@100", "soon@100"}));

    Journal k;
    setTimeout([&] { clearTimeout(victim + 10); }, 10); // ids of the future: ignored
    unsigned later = setTimeout(k.note("later"), 20);
    // The clock stands at 100, so this runs at 105 and clears "later" before its due time of 120.
    setTimeout([&] { clearTimeout(later); }, 5);
    runtime.advanceTo(200);
    EXPECT_TRUE(k.lines.empty());
}

TEST(Timeouts, ThrowingCallbackIsLoggedAndTheIntervalGoesOn) {
    Runtime runtime;
    int runs = 0;
    unsigned id = setInterval(
        [&] {
            ++runs;
            throw std::runtime_error("oven on fire");
        },
        100);
    runtime.advanceTo(350);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(runtime.log().contains("oven on fire"));
    clearInterval(id);
    runtime.advanceTo(1000);
    EXPECT_EQ(runs, 3);
}

TEST(Timeouts, IdsBelongToTheirRuntime) {
    std::vector<unsigned> first, second;
    {
        Runtime runtime;
        // Braced lists are evaluated left to right, so the timeout takes its id before the
        // interval in both runtimes and the two lists can be compared.
        first = {setTimeout([] {}, 10), setInterval([] {}, 10)};
    }
    {
        Runtime runtime;
        second = {setTimeout([] {}, 10), setInterval([] {}, 10)};
        runtime.advanceTo(100);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], 0u);
    EXPECT_NE(first[0], first[1]);
}

TEST(Timeouts, OddDelays) {
    Runtime runtime;
    std::vector<std::string> order;
    setTimeout([&] { order.push_back("negative"); }, -5);
    setTimeout([&] { order.push_back("nan"); }, std::nan(""));
    int intervalRuns = 0;
    unsigned fast = setInterval([&] { ++intervalRuns; }, 0); // raised to 1 ms
    // The clock does not move here, yet callbacks due at the current time still run.
    runtime.advanceTo(0);
    EXPECT_EQ(order, (std::vector<std::string>{"negative", "nan"}));
    runtime.advanceTo(10);
    EXPECT_EQ(intervalRuns, 10);
    clearInterval(fast);
}

TEST(GetTimer, WholeMillisecondsOfTheDeliveryBeingHandled) {
    EXPECT_EQ(getTimer(), 0) << "no runtime";
    Runtime runtime;
    runtime.advanceTo(33.7);
    EXPECT_EQ(getTimer(), 33);
    int seen = -1;
    // Due at 33.7 + 66.6 = 100.3, which reads as 100. Counting from the truncated 33 would give
    // 99.6 and read as 99.
    setTimeout([&] { seen = getTimer(); }, 66.6);
    runtime.advanceTo(500);
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(getTimer(), 500);
}

} // namespace
