#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Foundation/FLSingleton.h"

namespace {

using flplatform::FLSingleton;

std::atomic<int> g_constructed{0};

class Counter : public FLSingleton<Counter> {
public:
    int Next() { return ++m_value; }

private:
    friend class FLSingleton<Counter>;
    Counter() { ++g_constructed; }
    int m_value = 0;
};

class Other : public FLSingleton<Other> {
public:
    int value = 7;
};

TEST(FLSingletonTest, OneInstanceCreatedOnFirstUseAndSharedByAllThreads) {
    EXPECT_EQ(0, g_constructed.load());

    std::vector<Counter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Counter::sharedInstance(); });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(1, g_constructed.load());
    for (Counter* instance : seen) EXPECT_EQ(&Counter::sharedInstance(), instance);

    // State lives in that one instance.
    const int first = Counter::sharedInstance().Next();
    EXPECT_EQ(first + 1, Counter::sharedInstance().Next());
}

TEST(FLSingletonTest, EachClassHasItsOwnInstance) {
    EXPECT_EQ(7, Other::sharedInstance().value);
    Other::sharedInstance().value = 9;
    EXPECT_EQ(9, Other::sharedInstance().value);
    EXPECT_NE(static_cast<void*>(&Other::sharedInstance()), static_cast<void*>(&Counter::sharedInstance()));
}

}  // namespace
