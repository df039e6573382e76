#include <gtest/gtest.h>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Network/SessionInformation/FLSessionInformation.h"
#include "Core/Network/SessionInformation/FLSessionInformationManager.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using FLSessionInformationManagerTest = fltest::CoreRuntime;

// Until the session layer creates records, a look-up finds nothing and says so at level 300.
TEST_F(FLSessionInformationManagerTest, KnowsNoSessionsYet) {
    fltest::LogCapture log;
    flnetwork::FLSessionInformationManager manager;
    EXPECT_EQ(manager.FindSessionByFLSessionID(42), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"FLSessionInformationManager::FindSessionByFLSessionID(): sessionID=42 not found"))
        << log.Text();
    EXPECT_TRUE(manager.GetSessionsOfOSSession(501).empty());
    EXPECT_TRUE(
        manager.GetSessionsOfOSSession(flnetwork::FLSessionInformationManager::AllOSSessions).empty());
}

}  // namespace
