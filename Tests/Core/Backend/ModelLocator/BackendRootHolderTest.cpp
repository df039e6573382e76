#include <gtest/gtest.h>

#include <memory>

#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "FakeBackendRoot.h"

namespace {

TEST(BackendRootHolderTest, HoldsTheInstalledRootUntilReset) {
    EXPECT_EQ(flmodellocator::GetBackendRoot(), nullptr);
    auto first = std::make_shared<fltest::FakeBackendRoot>();
    auto second = std::make_shared<fltest::FakeBackendRoot>();

    flmodellocator::SetBackendRoot(first);
    EXPECT_EQ(flmodellocator::GetBackendRoot(), first);
    flmodellocator::SetBackendRoot(second);
    EXPECT_EQ(flmodellocator::GetBackendRoot(), second);
    // The holder lets go of a replaced root.
    EXPECT_EQ(first.use_count(), 1);

    const auto copy = flmodellocator::GetBackendRoot();
    flmodellocator::ResetBackendRoot();
    EXPECT_EQ(flmodellocator::GetBackendRoot(), nullptr);
    EXPECT_EQ(copy, second);
}

}  // namespace
