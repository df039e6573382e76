#include <gtest/gtest.h>

#include "Application/Translation/TranslateString.h"
#include "Platform/Localization/StringTable.h"

namespace {

using flplatform::StringTable;
using flshared::TranslateString;

class TranslateStringTest : public ::testing::Test {
protected:
    void SetUp() override { StringTable::ResetForTests(); }
    void TearDown() override { StringTable::ResetForTests(); }
};

TEST_F(TranslateStringTest, GivesTheTableTextAsWideText) {
    EXPECT_EQ(TranslateString("IDS_CONSOLE_URL_PREFIX"), L"https://console%1%.example.test/");

    // Characters beyond ASCII and beyond the basic plane arrive whole.
    StringTable::SetEntryForTests("IDS_GREETING",
                                  "Gr\xC3\xBC\xC3\x9F"
                                  "e \xF0\x9F\x98\x80");
    EXPECT_EQ(TranslateString("IDS_GREETING"), L"Gr\u00FC\u00DFe \U0001F600");
}

TEST_F(TranslateStringTest, AddsNothingToWhatTheTableAnswers) {
    // No fallback, trimming or caching of its own: a missing id comes back as the table answers it, blanks
    // stay, and a changed entry is seen at once.
    EXPECT_EQ(TranslateString("IDS_UNKNOWN_REMOTE_PARTNER_NAME"), L"IDS_UNKNOWN_REMOTE_PARTNER_NAME");
    StringTable::SetEntryForTests("IDS_PADDED", "  text  ");
    EXPECT_EQ(TranslateString("IDS_PADDED"), L"  text  ");
    StringTable::SetEntryForTests("IDS_PADDED", "");
    EXPECT_EQ(TranslateString("IDS_PADDED"), L"");
}

}  // namespace
