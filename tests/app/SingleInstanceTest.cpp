#include "SingleInstance.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

using pizza::SingleInstance;

namespace {

// A name no other test or game uses.
std::string uniqueName(const char* what) {
    return std::string("pizza-test-") + what + "-" + std::to_string(::getpid());
}

TEST(SingleInstance, ALaterStartAsksTheFirstToShowItself) {
    const std::string name = uniqueName("later");
    SingleInstance first(name);
    ASSERT_TRUE(first.first());
    EXPECT_FALSE(first.takeRequest()); // nobody asked yet, and it does not wait
    {
        SingleInstance second(name);
        EXPECT_FALSE(second.first());
        EXPECT_TRUE(second.askFirstToShow());
        EXPECT_TRUE(second.askFirstToShow());
    }
    EXPECT_TRUE(first.takeRequest()); // both asks at once
    EXPECT_FALSE(first.takeRequest());
    // Another game (other storage) is alone.
    EXPECT_TRUE(SingleInstance(uniqueName("other")).first());
}

TEST(SingleInstance, TheNameIsFreeAgainWhenTheFirstEnds) {
    const std::string name = uniqueName("ended");
    std::optional<SingleInstance> first(std::in_place, name);
    ASSERT_TRUE(first->first());
    SingleInstance late(name);
    ASSERT_FALSE(late.first());
    first.reset();
    // The first ended between the late start's claim and its ask: nobody answers, so that start plays after all.
    EXPECT_FALSE(late.askFirstToShow());
    SingleInstance next(name);
    EXPECT_TRUE(next.first());
}

} // namespace
