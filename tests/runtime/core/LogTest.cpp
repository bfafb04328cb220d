#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using rt::Log;

// The log is a ring: a long run keeps its newest entries and a fixed amount of memory.
TEST(LogTest, KeepsTheNewestEntriesUpToItsCapacity) {
    Log log;
    log.setCapacity(3);
    for (int i = 1; i <= 5; ++i)
        log.write("line " + std::to_string(i));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines().front(), "line 3");
    EXPECT_EQ(log.lines().back(), "line 5");
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_FALSE(log.contains("line 2"));
    EXPECT_TRUE(log.contains("line 4"));

    // Lowering the capacity drops the oldest at once; zero still keeps the newest entry.
    log.setCapacity(0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front(), "line 5");
    EXPECT_EQ(log.dropped(), 4u);
}
