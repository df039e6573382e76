#include <gtest/gtest.h>

#include "Platform/Localization/StringTable.h"

namespace {

using flplatform::StringTable;

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { StringTable::ResetForTests(); }
    void TearDown() override { StringTable::ResetForTests(); }
};

TEST_F(StringTableTest, ConsoleUrlPrefixIsAPatternWithOnePlaceholder) {
    const std::string pattern = StringTable::Lookup("IDS_CONSOLE_URL_PREFIX");
    EXPECT_EQ(pattern, "https://console%1%.example.test/");
}

TEST_F(StringTableTest, AnIdWithoutTextAnswersTheIdItself) {
    EXPECT_EQ(StringTable::Lookup("IDS_NOT_IN_THE_TABLE"), "IDS_NOT_IN_THE_TABLE");
    EXPECT_EQ(StringTable::Lookup(""), "");
}

TEST_F(StringTableTest, TestEntriesReplaceAndRemoveTextsAndResetRestoresTheBuiltInTable) {
    StringTable::SetEntryForTests("IDS_EXTRA", "Extra");
    StringTable::SetEntryForTests("IDS_CONSOLE_URL_PREFIX", "https://%1%/");
    EXPECT_EQ(StringTable::Lookup("IDS_EXTRA"), "Extra");
    EXPECT_EQ(StringTable::Lookup("IDS_CONSOLE_URL_PREFIX"), "https://%1%/");

    StringTable::RemoveEntryForTests("IDS_CONSOLE_URL_PREFIX");
    EXPECT_EQ(StringTable::Lookup("IDS_CONSOLE_URL_PREFIX"), "IDS_CONSOLE_URL_PREFIX");

    StringTable::ResetForTests();
    EXPECT_EQ(StringTable::Lookup("IDS_EXTRA"), "IDS_EXTRA");
    EXPECT_EQ(StringTable::Lookup("IDS_CONSOLE_URL_PREFIX"), "https://console%1%.example.test/");
}

}  // namespace
