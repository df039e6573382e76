#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>
#include <string>
#include <vector>

#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"

namespace {

struct CategoryCase {
    int value;
    const char* message;
};

TEST(SecureNetworkErrorCategoryTest, NameAndEveryMessage) {
    const std::vector<CategoryCase> cases = {
        {0, "Success"},
        {1, "Wrong data"},
        {2, "Invalid parameters"},
        {3, "Could not connect"},
        {4, "Invalid response"},
        {5, "Connection error"},
        {6, "Connection reset"},
        {7, "Connection not found"},
        {8, "Timeout"},
        {9, "Authentication failed"},
        {10, "unknown error 10"},
        {11, "Provider error"},
        {12, "Internal error"},
        {13, "Shutdown"},
        {14, "Revoked certificate"},
        {15, "Unkown certificate"},
        {16, "Certificate expired"},
        {17, "CA mismatch"},
        {18, "Invalid request"},
        {19, "unknown error 19"},
        {-1, "unknown error -1"},
    };
    const auto& category = flsecurenetwork::GetSecureNetworkErrorCategory();
    EXPECT_STREQ(category.name(), "SecureNetwork");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto code = flsecurenetwork::MakeSecureNetworkErrorCode(c.value);
        EXPECT_EQ(code.message(), c.message);
        EXPECT_EQ(&code.category(), &category);
        EXPECT_EQ(code.failed(), c.value != 0);
    }
}

TEST(SecureNetworkErrorCategoryTest, EnumValuesMakeCodesOfTheCategory) {
    using flsecurenetwork::SecureNetworkErrorCode::SecureNetworkError;
    const boost::system::error_code code = SecureNetworkError::Timeout;
    EXPECT_EQ(code.value(), 8);
    EXPECT_EQ(&code.category(), &flsecurenetwork::GetSecureNetworkErrorCategory());
    EXPECT_EQ(code.message(), "Timeout");
}

// The fake stands for the channel in the tests of the senders; it must read back what was sent and keep
// to its queue of results.
TEST(SecureNetworkFakeTest, RecordsReadBackCommandsAndCompletesFromTheQueue) {
    fltest::FakeSecureNetwork network;
    network.QueueResults({2, fltest::FakeSecureNetwork::Never});
    std::vector<int> results;
    const auto record = [&results](const boost::system::error_code& error, const flhelper::BCommand&) {
        results.push_back(error.value());
    };

    flhelper::BCommand command(7, 35);
    command.AddParamUInt32(3, 0x01020304);
    network.SendBCommand(28, command, record);
    network.SendBCommand(76, command, record);
    network.SendBCommand(28, command, nullptr);
    network.SendBCommand(28, command, record);

    EXPECT_EQ(results, (std::vector<int>{2, 0}));
    const auto sent = network.SentCommands();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].targetId, 28u);
    EXPECT_EQ(sent[1].targetId, 76u);
    EXPECT_EQ(sent[0].command, command);
    EXPECT_EQ(sent[0].command.GetCommandClass(), 35);
    EXPECT_TRUE(sent[0].hadCompletion);
    EXPECT_FALSE(sent[2].hadCompletion);

    ASSERT_EQ(network.HeldCount(), 1u);
    EXPECT_TRUE(network.CompleteHeld(13));
    EXPECT_EQ(results, (std::vector<int>{2, 0, 13}));
    EXPECT_FALSE(network.CompleteHeld(0));
}

}  // namespace
