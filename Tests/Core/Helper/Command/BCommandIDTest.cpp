#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommandID.h"

namespace {

TEST(BCommandID, CountsUpAndSkipsZeroWhenItWraps) {
    flhelper::SetBCommandIDCounterForTests(0xFFFFFFFE);
    EXPECT_EQ(flhelper::GetNextBCommandID(), 0xFFFFFFFFu);
    EXPECT_EQ(flhelper::GetNextBCommandID(), 1u);
    EXPECT_EQ(flhelper::GetNextBCommandID(), 2u);

    flhelper::SetBCommandIDCounterForTests(0xFFFFFFFF);
    EXPECT_EQ(flhelper::GetNextBCommandID(), 1u);
}

TEST(BCommandID, ConcurrentCallersGetDistinctIds) {
    flhelper::SetBCommandIDCounterForTests(0xFFFFF000);  // crosses the wrap while the threads run
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<uint32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kPerThread; ++i) ids[t].push_back(flhelper::GetNextBCommandID());
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<uint32_t> all;
    for (const auto& list : ids) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(all.count(0), 0u);
}

}  // namespace
