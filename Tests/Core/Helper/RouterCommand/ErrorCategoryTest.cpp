#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/RouterCommand/ErrorCategory.h"

namespace {

using flrcmd::AckResult;

TEST(RCommandErrorCategoryTest, NameAndMessages) {
    const auto& category = flrcmd::GetRCommandErrorCategory();
    EXPECT_STREQ(category.name(), "RCommand");
    EXPECT_STREQ(flrcmd::kErrorCategoryName, "RCommand");
    EXPECT_EQ(&category, &flrcmd::GetRCommandErrorCategory());

    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Success"},
        {1, "Timeout"},
        {2, "No route"},
        {3, "Cancel"},
        {4, "Command not handled by receiver"},
        {5, "Unknown error"},
        {6, "No Keepalive"},
        {7, "Unknown error 7"},
        {9, "Unknown error 9"},
        {-1, "Unknown error -1"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(category.message(value), text) << value;
}

TEST(RCommandErrorCategoryTest, MakeErrorCodeFailsForEveryValueButZero) {
    const auto success = flrcmd::MakeRCommandErrorCode(0);
    EXPECT_FALSE(success.failed());
    EXPECT_EQ(&success.category(), &flrcmd::GetRCommandErrorCategory());

    const auto cancel = flrcmd::MakeRCommandErrorCode(flrcmd::RCommandError::Cancel);
    EXPECT_TRUE(cancel.failed());
    EXPECT_EQ(cancel.value(), 3);
    EXPECT_EQ(cancel.message(), "Cancel");
    EXPECT_STREQ(cancel.category().name(), "RCommand");
}

TEST(RCommandErrorCategoryTest, AckResultsMapToErrorValues) {
    const std::vector<std::pair<uint32_t, int>> cases = {
        {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 5}, {6, 4}, {7, 5}, {8, 6}, {0, 5}, {9, 5}, {0xFFFFFFFF, 5},
    };
    for (const auto& [result, value] : cases) {
        const auto error = flrcmd::RCommandResultToErrorCode(static_cast<AckResult>(result));
        EXPECT_EQ(error.value(), value) << result;
        EXPECT_EQ(&error.category(), &flrcmd::GetRCommandErrorCategory()) << result;
    }
    EXPECT_FALSE(flrcmd::RCommandResultToErrorCode(AckResult::Success).failed());
}

TEST(RCommandErrorCategoryTest, CodeIsRebuiltFromNameAndValue) {
    const boost::system::error_code sent = flrcmd::MakeRCommandErrorCode(flrcmd::RCommandError::NoKeepalive);
    // What another process receives: the category's name and the value.
    const std::string name = sent.category().name();
    ASSERT_EQ(name, flrcmd::kErrorCategoryName);
    const boost::system::error_code rebuilt = flrcmd::MakeRCommandErrorCode(sent.value());
    EXPECT_EQ(rebuilt, sent);
    EXPECT_EQ(rebuilt.message(), "No Keepalive");
}

}  // namespace
