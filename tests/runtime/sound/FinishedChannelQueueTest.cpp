/*
 * Four threads push distinct integers into one queue while the test thread drains it in batches,
 * then the combined list is checked for loss and for order. Each value encodes its thread and its
 * position, so one flat list is enough to verify both.
 */
#include "runtime/sound/FinishedChannelQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace rt {
namespace {

TEST(FinishedChannelQueueTest, NoticesFromOtherThreadsArriveWholeAndInOrder) {
    FinishedChannelQueue queue;
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<int> taken;
    {
        std::vector<std::jthread> devices;
        for (int t = 0; t < kThreads; ++t)
            devices.emplace_back([&queue, t] {
                for (int i = 0; i < kEach; ++i)
                    queue.push(t * kEach + i);
            });
        // Take while the others push, as the runtime does between ticks.
        for (int i = 0; i < 50; ++i) {
            auto batch = queue.takeAll();
            taken.insert(taken.end(), batch.begin(), batch.end());
        }
    }
    // Leaving the block joined the jthreads, so this take follows the last push.
    auto rest = queue.takeAll();
    taken.insert(taken.end(), rest.begin(), rest.end());
    ASSERT_EQ(taken.size(), size_t(kThreads * kEach));
    std::map<int, int> lastOfThread;
    for (int value : taken) {
        // 4500 / 2000 gives thread 2, whose values run from 4000 to 5999.
        int thread = value / kEach;
        auto it = lastOfThread.find(thread);
        if (it != lastOfThread.end()) {
            EXPECT_LT(it->second, value);
        }
        lastOfThread[thread] = value;
    }
    EXPECT_TRUE(queue.takeAll().empty());
}

} // namespace
} // namespace rt
