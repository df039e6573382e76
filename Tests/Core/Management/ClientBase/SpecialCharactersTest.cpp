#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Management/ClientBase/SpecialCharacters.h"

namespace {

using namespace flclientbase;

TEST(SpecialCharactersTest, ConstantsAreSingleCharacters) {
    const std::vector<std::pair<const std::wstring*, wchar_t>> cases = {
        {&LeftToRightEmbedding(), L'\u202A'},     {&RightToLeftEmbedding(), L'\u202B'},
        {&PopDirectionalFormatting(), L'\u202C'}, {&LeftToRightOverride(), L'\u202D'},
        {&RightToLeftOverride(), L'\u202E'},      {&NationalDigitShapes(), L'\u206E'},
        {&NominalDigitShapes(), L'\u206F'},       {&NoBreakSpace(), L'\u00A0'},
        {&LeftToRightMark(), L'\u200E'},          {&RightToLeftMark(), L'\u200F'},
    };
    for (const auto& [text, character] : cases) EXPECT_EQ(*text, std::wstring(1, character));
}

TEST(SpecialCharactersTest, StripRemovesControlsTurnsNoBreakSpacesIntoSpacesAndKeepsMarks) {
    std::wstring text = L"\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee\u206Ef\u206Fg\u00A0h\u200Ei\u200Fj\u2029";
    StripBidiControlCharacters(text);
    EXPECT_EQ(text, L"abcdefg h\u200Ei\u200Fj\u2029");

    std::wstring onlyControls = L"\u202E\u202A";
    StripBidiControlCharacters(onlyControls);
    EXPECT_EQ(onlyControls, L"");
}

TEST(SpecialCharactersTest, LineBreakEscapesAreUpperCaseOnly) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"a%0D%0Ab", L"a\r\nb"},
        {L"a%0Db", L"a\r\nb"},
        {L"a%0Ab", L"ab"},
        {L"a%0d%0ab", L"a%0d%0ab"},
        {L"%0D%0A%0D%0A", L"\r\n\r\n"},
        // The escape made by removing "%0A" is not decoded again.
        {L"%0%0AD", L"%0D"},
        {L"", L""},
    };
    for (auto [text, decoded] : cases) {
        DecodeLineBreakEscapes(text);
        EXPECT_EQ(text, decoded);
    }
}

}  // namespace
