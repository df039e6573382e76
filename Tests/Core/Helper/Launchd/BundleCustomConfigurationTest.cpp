#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>

#include "Core/Helper/Launchd/BundleCustomConfiguration.h"
#include "LaunchdFixture.h"

namespace flhelper {
namespace {

TEST(BundleCustomConfigurationTest, BoolValueReadsTextsAsThePlatformDoes) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"YES", true},   {"yes", true}, {"true", true}, {"T", true},      {"1", true},   {" \t 7x", true},
        {"+0003", true}, {"-1", true},  {"NO", false},  {"false", false}, {"0", false},  {"000", false},
        {"", false},     {"  ", false}, {"abc", false}, {"+", false},     {"-0", false}, {"0x1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BundleCustomConfiguration::BoolValue(c.text), c.expected) << c.text;
}

TEST(BundleCustomConfigurationTest, TheAttributeNameIsVendorPrefixedProductName) {
    EXPECT_EQ(BundleCustomConfiguration::SilentInstallerAttributeName(),
              "org.example.FerrolinkSilentInstaller");
}

class SilentInstallationTest : public fltest::LaunchdFixture {};

TEST_F(SilentInstallationTest, ReadsTheBundlesAttribute) {
    EXPECT_FALSE(BundleCustomConfiguration::isSilentInstallation());  // no attribute
    const std::string name = "user." + BundleCustomConfiguration::SilentInstallerAttributeName();
    for (const auto& [value, expected] :
         {std::pair<std::string, bool>{"YES", true}, {"NO", false}, {"1", true}}) {
        if (setxattr(m_bundle.Path().c_str(), name.c_str(), value.data(), value.size(), 0) != 0) {
            if (errno == ENOTSUP)
                GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
            FAIL() << "setxattr failed";
        }
        EXPECT_EQ(BundleCustomConfiguration::isSilentInstallation(), expected) << value;
    }
}

}  // namespace
}  // namespace flhelper
