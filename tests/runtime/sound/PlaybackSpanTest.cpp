#include "runtime/sound/PlaybackSpan.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

TEST(PlaybackSpanTest, DurationAndPositionOverPasses) {
    struct Case {
        double length, start;
        int loops;
        double duration;
        std::vector<std::pair<double, double>> positionAt; // elapsed -> position
    };
    const std::vector<Case> cases = {
        {200, 0, 0, 200, {{0, 0}, {150, 150}, {200, 200}, {900, 200}}},
        {200, 0, 1, 200, {{199, 199}}},
        {200, 0, 3, 600, {{250, 50}, {599, 199}, {600, 200}}},
        // The first pass begins at the start position; later passes from 0.
        {200, 50, 1, 150, {{0, 50}, {100, 150}, {150, 200}}},
        {200, 50, 3, 550, {{149, 199}, {150, 0}, {400, 50}}},
        {200, 500, 2, 200, {{0, 0}, {10, 10}}}, // a start past the end is clamped: only the later pass
        {0, 0, 5, 0, {{0, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << "/" << c.start << "/" << c.loops);
        PlaybackSpan span(c.length, c.start, c.loops, 1000);
        EXPECT_DOUBLE_EQ(span.durationMs(), c.duration);
        for (auto [elapsed, position] : c.positionAt)
            EXPECT_DOUBLE_EQ(span.position(1000 + elapsed), position);
    }
}

TEST(PlaybackSpanTest, PausedTimeDoesNotCount) {
    PlaybackSpan span(300, 0, 1, 0);
    span.pause(100);
    span.pause(150); // a second pause changes nothing
    EXPECT_DOUBLE_EQ(span.position(250), 100);
    EXPECT_DOUBLE_EQ(span.remainingMs(250), 200);
    span.resume(400);
    EXPECT_DOUBLE_EQ(span.position(450), 150);
    EXPECT_DOUBLE_EQ(span.remainingMs(450), 150);
    span.pause(500);
    span.resume(600);
    EXPECT_DOUBLE_EQ(span.elapsedMs(700), 300);
}

} // namespace
} // namespace rt
