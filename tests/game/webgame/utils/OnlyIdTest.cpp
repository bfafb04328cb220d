/*
 * An id counter hands out 1, 2, 3 and starts over after a reset or in a new runtime.
 */
#include "webgame/utils/OnlyId.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

using namespace game;

TEST(OnlyIdTest, CountsFromOneAfterEachReset) {
    rt::HeadlessRuntime rt;
    EXPECT_EQ(OnlyId::getOnlyId(), 1); // a fresh run starts at 0 too
    OnlyId::getOnlyId();
    OnlyId::reset();
    EXPECT_EQ(OnlyId::getOnlyId(), 1);
    EXPECT_EQ(OnlyId::getOnlyId(), 2);
    EXPECT_EQ(OnlyId::getOnlyId(), 3);
    OnlyId::reset();
    EXPECT_EQ(OnlyId::getOnlyId(), 1);
}

TEST(OnlyIdTest, CounterBelongsToTheRun) {
    {
        rt::HeadlessRuntime first;
        // Five ids are used up here; a counter carried over to the second runtime would give 6.
        for (int i = 0; i < 5; ++i)
            OnlyId::getOnlyId();
    }
    rt::HeadlessRuntime second;
    EXPECT_EQ(OnlyId::getOnlyId(), 1);
}
