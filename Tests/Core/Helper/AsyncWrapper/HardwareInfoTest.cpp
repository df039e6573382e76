#include <gtest/gtest.h>

#include <thread>

#include "Platform/System/HardwareInfo.h"

namespace {

TEST(HardwareInfoTest, ReportsTheSystemCountUnlessATestOverridesIt) {
    EXPECT_EQ(flplatform::HardwareInfo::NumberOfProcessors(), std::thread::hardware_concurrency());

    flplatform::HardwareInfo::SetNumberOfProcessorsForTests(0u);
    EXPECT_EQ(flplatform::HardwareInfo::NumberOfProcessors(), 0u);
    flplatform::HardwareInfo::SetNumberOfProcessorsForTests(7u);
    EXPECT_EQ(flplatform::HardwareInfo::NumberOfProcessors(), 7u);

    flplatform::HardwareInfo::SetNumberOfProcessorsForTests(std::nullopt);
    EXPECT_EQ(flplatform::HardwareInfo::NumberOfProcessors(), std::thread::hardware_concurrency());
}

}  // namespace
