#include <gtest/gtest.h>

#include "Core/Network/KeepAlive/RecordingKeepAlive.h"

namespace {

// The stand-ins reach what was installed, and nothing once it is removed.
TEST(KeepAliveStandInTest, OperationsReachTheInstalledImplementationUntilItIsRemoved) {
    fltest::CallLog log;
    {
        fltest::RecordingKeepAlive recording(log);
        flnetwork::InvitationTextStore::Remove(-5, 9);
        flhelper::BCommand option(23, 1);
        option.AddParamUInt8(1, 17);
        flnetwork::HandleMasterOptionChange(option);
        ASSERT_NE(flnetwork::GetKeepAliveClient(), nullptr);
        flnetwork::GetKeepAliveClient()->Reconnect();
    }
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"InvitationTextStore::Remove -5 9", "HandleMasterOptionChange 17",
                                        "CKeepAliveClientClient::Reconnect"}));
    EXPECT_EQ(flnetwork::GetKeepAliveClient(), nullptr);
    flnetwork::InvitationTextStore::Remove(1, 1);
    flnetwork::HandleMasterOptionChange(flhelper::BCommand(23, 1));
    EXPECT_EQ(log.Entries().size(), 3u);
}

}  // namespace
