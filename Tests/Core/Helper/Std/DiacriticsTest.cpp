#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Std/Diacritics.h"

namespace {

TEST(DiacriticsTest, FoldsAccentedLetters) {
    std::wstring text = L"\u00C5\u00E7\u00DF";
    flstd::RemoveDiacritics(text);
    EXPECT_EQ(text, L"Acs");

    std::wstring word = L"Cr\u00E8me br\u00FBl\u00E9e, \u00C9COLE";
    flstd::RemoveDiacritics(word);
    EXPECT_EQ(word, L"Creme brulee, ECOLE");
}

TEST(DiacriticsTest, EntriesThatAreNotPlainBaseLetters) {
    const struct {
        wchar_t from;
        wchar_t to;
    } cases[] = {{0x00D7, L'x'}, {0x00D8, L'0'}, {0x00F8, L'0'}, {0x00DE, L'P'},
                 {0x00DF, L's'}, {0x00F0, L'O'}, {0x00F7, L'/'}, {0x00FF, L'y'}};
    for (const auto& c : cases) {
        std::wstring text(1, c.from);
        flstd::RemoveDiacritics(text);
        EXPECT_EQ(text, std::wstring(1, c.to)) << std::hex << static_cast<uint32_t>(c.from);
    }
}

TEST(DiacriticsTest, LeavesEverythingOutsideTheFoldedRange) {
    std::wstring text = L"ab\u00BF\u0100\u0131\u20AC\U0001F600";
    const std::wstring original = text;
    flstd::RemoveDiacritics(text);
    EXPECT_EQ(text, original);
}

TEST(DiacriticsTest, EveryFoldedCharacterBecomesAsciiPrintable) {
    for (wchar_t c = 0x00C0; c <= 0x00FF; ++c) {
        std::wstring text(1, c);
        flstd::RemoveDiacritics(text);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_GE(text[0], L'!') << static_cast<uint32_t>(c);
        EXPECT_LE(text[0], L'~') << static_cast<uint32_t>(c);
    }
}

}  // namespace
