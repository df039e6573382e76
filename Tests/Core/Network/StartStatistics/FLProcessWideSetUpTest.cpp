#include <gtest/gtest.h>

#include "Core/Network/StartStatistics/FLStartStatistics.h"
#include "Core/Network/StartStatistics/FLVersionChanged.h"

namespace flapplication {
namespace {

// The two reports share their set-up logic but not their state: setting up or dropping one leaves the other.
TEST(FLProcessWideSetUpTest, EachReportKeepsItsOwnState) {
    FLStartStatistics::Release();
    FLVersionChanged::Release();

    FLStartStatistics::Init();
    EXPECT_TRUE(FLStartStatistics::IsInitialized());
    EXPECT_FALSE(FLVersionChanged::IsInitialized());

    FLVersionChanged::Init();
    FLVersionChanged::Init();
    FLStartStatistics::Release();
    EXPECT_FALSE(FLStartStatistics::IsInitialized());
    EXPECT_TRUE(FLVersionChanged::IsInitialized());

    FLVersionChanged::Release();
    FLVersionChanged::Release();
    EXPECT_FALSE(FLVersionChanged::IsInitialized());
}

}  // namespace
}  // namespace flapplication
