#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Branding/BrandingData.h"

namespace {

using namespace flbranding;

// Must stay the first test of the program: the GUI name is filled on first use, and here the very first
// use asks for the GUI name before anything asked for the product name. (ctest runs every test case in a
// fresh process, so this holds there whatever the order.)
TEST(BrandingDataFirstUseTest, GuiNameAskedBeforeProductNameIsTheProductName) {
    EXPECT_EQ(L"Ferrolink", GetBrandGuiName());
    EXPECT_EQ(L"Ferrolink", GetBrandSecondDisplayName());
    EXPECT_EQ(L"Ferrolink", GetBrandProductName());
}

TEST(BrandingDataTest, ProductValues) {
    EXPECT_EQ(L"Ferrolink", GetBrandProductName());
    EXPECT_EQ("Ferrolink", GetBrandProductNameUtf8());
    EXPECT_EQ(GetBrandProductName(), GetBrandGuiName());
    EXPECT_EQ(GetBrandGuiName(), GetBrandSecondDisplayName());
    EXPECT_EQ(L"15", GetBrandMajorVersion());
    EXPECT_FALSE(GetBrandFlag());
}

TEST(BrandingDataTest, ValuesAreFilledOnceAndSharedByAllThreads) {
    std::vector<const std::wstring*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &GetBrandGuiName(); });
    }
    for (auto& thread : threads) thread.join();
    for (const std::wstring* name : seen) EXPECT_EQ(&GetBrandGuiName(), name);
    EXPECT_EQ(&GetBrandProductName(), &GetBrandProductName());
}

TEST(BrandingDataTest, VendorPrefixIsAReverseDomainEndingInADot) {
    const std::wstring prefix = kVendorPrefix;
    EXPECT_EQ(L"org.example.", prefix);
    EXPECT_EQ(L'.', prefix.back());
}

TEST(BrandingDataTest, HttpUserAgent) {
    EXPECT_EQ("Mozilla/4.0 (compatible; MSIE 6.0; Corvane)", GetHttpUserAgent());
    EXPECT_STREQ(kHttpUserAgent, GetHttpUserAgent().c_str());
}

}  // namespace
