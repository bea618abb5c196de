/*
 * Checks a queue that many threads may push callbacks into and one thread drains. The tests pin
 * down three things: callbacks run in push order, with those pushed during a drain left for the
 * next one; a callback that throws is used up while those behind it survive; and pushes from eight
 * threads run on the draining thread. Results go into plain vectors without a lock, which works
 * only because the callbacks run inside Drain on the test's own thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/framework/ads/main_thread_queue.h"
#include "thread_support.h"

namespace Kelvane {
namespace {

TEST(MainThreadQueueTest, DrainRunsWhatWasPushedInOrderAndLaterPushesWait) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Push([&] {
        ran.push_back(1);
        queue.Push([&] { ran.push_back(3); });  // pushed while draining: next drain
    });
    queue.Push([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, AThrowingCallbackKeepsTheRestForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Push([&] { ran.push_back(1); });
    queue.Push([] { throw std::runtime_error("boom"); });
    queue.Push([&] { ran.push_back(3); });
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    queue.Push([&] { ran.push_back(4); });
    // The throwing callback is gone by now, so this drain runs 3 and then the 4 pushed after the
    // throw.
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadQueueTest, PushesFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
    SKIP_WITHOUT_THREADS();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.Push([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[size_t(t)].push_back(i);
                });
        });
    // Drain while the producers are still pushing, as frames would.
    size_t total = 0;
    // The loop ends once 8 × 2000 = 16000 callbacks have run, so a lost push would keep it
    // spinning instead of failing an assertion.
    while (total < size_t(kThreads * kPerThread)) {
        total += queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& p : producers) p.join();
    // Catches any surplus: a callback left over here would lift the total above 16000.
    total += queue.Drain();
    EXPECT_EQ(total, size_t(kThreads * kPerThread));
    EXPECT_TRUE(allOnMain);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(list[size_t(i)], i);
    }
}

}  // namespace
}  // namespace Kelvane
