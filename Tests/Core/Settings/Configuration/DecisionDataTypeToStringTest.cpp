#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Core/Settings/Configuration/DecisionDataTypeToString.h"

namespace {

using flconfiguration::DecisionDataTypeToString;

TEST(DecisionDataTypeToStringTest, NamesNumbersAndInvalid) {
    const std::vector<std::pair<uint32_t, std::wstring>> cases = {
        {0, L"Invalid"},
        {1, L"CorvaneID"},
        {15, L"SessionCorvaneID"},
        {19, L"UserLanguage"},
        {24, L"KovaltWizardFeatures"},
        {33, L"TotalBackupStorageInGb"},
        {9, L"9"},
        {18, L"18"},
        {20, L"20"},
        {23, L"23"},
        {32, L"32"},
        {34, L"Invalid"},
        {200, L"Invalid"},
        {0xFFFFFFFFu, L"Invalid"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(DecisionDataTypeToString(type), name) << type;
}

TEST(DecisionDataTypeToStringTest, EveryTypeBelow34HasItsOwnText) {
    std::set<std::wstring> texts;
    for (uint32_t type = 0; type < 34; ++type) texts.insert(DecisionDataTypeToString(type));
    EXPECT_EQ(texts.size(), 34u);
}

}  // namespace
