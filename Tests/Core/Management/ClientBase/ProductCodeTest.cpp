#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Core/Helper/Version/Edition.h"
#include "Core/Management/ClientBase/ProductCode.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flclientbase;

class ProductCodeTest : public fltest::CoreRuntime {};

TEST_F(ProductCodeTest, TheRunningEditionsCode) {
    flversion::SetEditionId(11);
    EXPECT_EQ(ProductClientTypeCode(), L"BKC");
    flversion::SetEditionId(10);
    EXPECT_EQ(ProductClientTypeCode(), L"BK");
    flversion::SetEditionId(2);
    EXPECT_EQ(ProductClientTypeCode(), L"SSP");
    flversion::SetEditionId(29);
    EXPECT_EQ(ProductClientTypeCode(), L"FL");
}

TEST_F(ProductCodeTest, MeetingJoinCodesAgreeWithTheEditionCodes) {
    for (const uint32_t id : {10u, 11u, 20u})
        EXPECT_EQ(ProductClientTypeCodeOf(id), flversion::GetEditionCodeOf(id)) << id;
}

TEST_F(ProductCodeTest, ReverseTableAndPredicates) {
    EXPECT_EQ(EditionIdFromText(L"BKC"), 11u);
    // Shared by 10 and 20: the lowest.
    EXPECT_EQ(EditionIdFromText(L"BK"), 10u);
    EXPECT_EQ(EditionIdFromText(L"SSP"), 2u);
    for (const wchar_t* unknown : {L"nope", L"", L"bk", L"FL"}) EXPECT_EQ(EditionIdFromText(unknown), 0u);

    for (uint32_t id = 0; id <= 40; ++id) {
        const std::wstring code = ProductClientTypeCodeOf(id);
        if (code == L"FL") continue;
        EXPECT_EQ(EditionIdFromText(code) == id || code == L"BK", true) << id;
    }

    EXPECT_TRUE(IsMeetingJoinProductCode(L"BK"));
    EXPECT_TRUE(IsMeetingJoinProductCode(L"BKC"));
    EXPECT_FALSE(IsSpontaneousSupportProductCode(L"BK"));
    EXPECT_TRUE(IsSpontaneousSupportProductCode(L"SSP"));
    EXPECT_FALSE(IsMeetingJoinProductCode(L"SSP"));
    EXPECT_FALSE(IsMeetingJoinProductCode(L"nope"));
    EXPECT_FALSE(IsSpontaneousSupportProductCode(L"nope"));
}

}  // namespace
