#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Core/Helper/Branding/BrandTableOnce.h"

namespace {

using namespace flbranding;

BrandInputs SomeInputs() {
    BrandInputs inputs;
    inputs.productName = L"Ferrolink";
    inputs.guiName = L"Ferrolink";
    inputs.vendorPrefix = L"org.example.";
    inputs.majorVersion = L"15";
    return inputs;
}

TEST(BrandTableOnceTest, BuildsOnFirstUseOnly) {
    int builds = 0;
    BrandTableOnce once([&builds] {
        ++builds;
        return SomeInputs();
    });
    EXPECT_FALSE(once.IsBuilt());
    EXPECT_EQ(0, builds);

    const BrandTable& first = once.Ensure();
    EXPECT_TRUE(once.IsBuilt());
    EXPECT_EQ(&first, &once.Ensure());
    EXPECT_EQ(1, builds);
    EXPECT_EQ(BuildBrandTable(SomeInputs()), first);
}

TEST(BrandTableOnceTest, FailedBuildLeavesItUnbuiltAndTheNextCallTriesAgain) {
    int calls = 0;
    BrandTableOnce once([&calls]() -> BrandInputs {
        if (++calls == 1) throw std::runtime_error("branding data not ready");
        return SomeInputs();
    });
    EXPECT_THROW(once.Ensure(), std::runtime_error);
    EXPECT_FALSE(once.IsBuilt());

    EXPECT_EQ(L"Ferrolink_15_Logfile.log", once.Ensure().logFilename);
    EXPECT_TRUE(once.IsBuilt());
    once.Ensure();
    EXPECT_EQ(2, calls);
}

TEST(BrandTableOnceTest, ConcurrentFirstCallersWaitForOneBuild) {
    std::atomic<int> builds{0};
    BrandTableOnce once([&builds] {
        ++builds;
        // Keep the build open long enough for the other callers to arrive and wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return SomeInputs();
    });

    std::atomic<bool> go{false};
    std::vector<const BrandTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = &once.Ensure();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(1, builds.load());
    for (const BrandTable* table : seen) {
        ASSERT_EQ(&once.Ensure(), table);
        EXPECT_EQ(L"Ferrolink_Desktop", table->desktopName);
    }
}

}  // namespace
