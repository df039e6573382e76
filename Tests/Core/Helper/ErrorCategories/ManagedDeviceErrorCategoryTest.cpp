#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/ErrorCategories/AntiMalwareErrorCategory.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"

namespace {

namespace dm = flhelper::DeviceManagement;

TEST(ManagedDeviceErrorCategoryTest, NameAndMessages) {
    const auto& category = dm::GetErrorCategory();
    EXPECT_STREQ(category.name(), "ManagedDevice");

    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Success"},
        {1, "DatabaseError"},
        {2, "Request data was invalid"},
        {5, "Request conflicted with existing data"},
        {6, "custom error"},
        {8, "Invalid response"},
        {10, "Wrong Password"},
        {11, "Already Managed Device"},
        {12, "Bruteforce Protection"},
        {14, "Authentication failed"},
        {16, "IPC not available"},
        {18, "Not Connected"},
        {19, "ZuveRazozu not activated"},
        {20, "IoT endpoints maximum number reached"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(category.message(value), text) << value;
}

TEST(ManagedDeviceErrorCategoryTest, ValuesWithoutMessageAreUnknown) {
    const auto& category = dm::GetErrorCategory();
    const std::vector<std::pair<int, std::string>> cases = {
        {9, "unknown error 9"},   {13, "unknown error 13"}, {17, "unknown error 17"},
        {21, "unknown error 21"}, {-5, "unknown error -5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(category.message(value), text) << value;
}

TEST(ManagedDeviceErrorCategoryTest, OnlyZeroIsSuccess) {
    const boost::system::error_code ok = dm::MakeErrorCode(0);
    EXPECT_FALSE(ok.failed());
    EXPECT_FALSE(ok);
    EXPECT_EQ(ok.message(), "Success");
    EXPECT_EQ(&ok.category(), &dm::GetErrorCategory());

    for (const int value : {1, 13, 16, -1}) {
        const boost::system::error_code code = dm::MakeErrorCode(value);
        EXPECT_TRUE(code.failed()) << value;
        EXPECT_EQ(code.value(), value);
    }
}

TEST(ManagedDeviceErrorCategoryTest, CodeIsRebuiltFromNameAndDiffersFromAntiMalware) {
    const boost::system::error_code sent = dm::MakeErrorCode(16);
    ASSERT_EQ(std::string(sent.category().name()), dm::kErrorCategoryName);
    const boost::system::error_code rebuilt(sent.value(), dm::GetErrorCategory());
    EXPECT_EQ(rebuilt, sent);
    EXPECT_EQ(rebuilt.message(), "IPC not available");
    EXPECT_NE(sent, flantimalware::MakeAntiMalwareErrorCode(16));
}

}  // namespace
