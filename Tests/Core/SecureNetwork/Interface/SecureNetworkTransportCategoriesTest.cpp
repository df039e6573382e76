#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>
#include <string>
#include <vector>

#include "Core/SecureNetwork/Interface/AsyncMessagingErrorCategory.h"
#include "Core/SecureNetwork/Interface/SecureNetworkTransportErrorCategory.h"

namespace {

struct MessageCase {
    int value;
    const char* message;
};

TEST(SecureNetworkTransportErrorCategoryTest, NameAndEveryMessage) {
    const auto& category = flsecurenetwork::GetSecureNetworkTransportErrorCategory();
    EXPECT_STREQ(category.name(), "SecureNetworkTransport");
    const std::vector<MessageCase> cases = {
        {1, "UnknownError in Transport"},
        {2, "Wrong Packet Type"},
        {3, "Invalid Data"},
        {4, "Failed to Send"},
        {0, "unknown error 0"},
        {5, "unknown error 5"},
        {-7, "unknown error -7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(category.message(c.value), c.message) << c.value;
    }
}

TEST(SecureNetworkTransportErrorCategoryTest, CodesCarryValueCategoryAndFailedFlag) {
    const auto ok = flsecurenetwork::MakeSecureNetworkTransportErrorCode(0);
    EXPECT_FALSE(ok.failed());
    EXPECT_EQ(&ok.category(), &flsecurenetwork::GetSecureNetworkTransportErrorCategory());

    const auto failed = flsecurenetwork::MakeSecureNetworkTransportErrorCode(
        flsecurenetwork::SecureNetworkTransportError::FailedToSend);
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(failed.value(), 4);
    EXPECT_EQ(&failed.category(), &flsecurenetwork::GetSecureNetworkTransportErrorCategory());
    EXPECT_EQ(failed.message(), "Failed to Send");
}

TEST(AsyncMessagingErrorCategoryTest, NameAndEveryMessage) {
    const auto& category = flsecurenetwork::GetAsyncMessagingErrorCategory();
    EXPECT_STREQ(category.name(), "AsyncMessaging");
    // Values without a message have no number in their text, unlike the other categories of the channel.
    const std::vector<MessageCase> cases = {
        {1, "WrongData"},     {2, "Invalid parameters"}, {0, "unknown error"},
        {3, "unknown error"}, {-1, "unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(category.message(c.value), c.message) << c.value;
    }
    EXPECT_TRUE(boost::system::error_code(2, category).failed());
    EXPECT_FALSE(boost::system::error_code(0, category).failed());
}

}  // namespace
