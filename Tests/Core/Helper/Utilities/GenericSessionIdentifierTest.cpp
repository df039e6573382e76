#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Utilities/GenericSessionIdentifier.h"
#include "Core/Helper/Utilities/SupportSessionIdentifier.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::GenericSessionIdentifier;
using flhelper::SupportSessionIdentifier;

class GenericSessionIdentifierTest : public fltest::CoreRuntime {};
class SupportSessionIdentifierTest : public fltest::CoreRuntime {};

TEST_F(GenericSessionIdentifierTest, ToStringPrintsThreeZeroFilledGroups) {
    const std::vector<std::pair<int32_t, std::wstring>> cases = {
        {12345678, L"s12-345-678"}, {12345, L"s00-012-345"},      {0, L"s00-000-000"},
        {7, L"s00-000-007"},        {999999999, L"s999-999-999"}, {1000000, L"s01-000-000"},
    };
    for (const auto& [number, text] : cases) {
        const GenericSessionIdentifier id(L's', L"", number);
        EXPECT_EQ(text, id.ToString()) << number;
        EXPECT_EQ(number, id.GetNumber());
        EXPECT_EQ(number, id.GetNumber2());
        EXPECT_EQ(number != 0, id.HasNumber());
    }
    EXPECT_EQ(L"m01-002-003", GenericSessionIdentifier(L'm', L"ignored", 1002003).ToString());
}

TEST_F(GenericSessionIdentifierTest, ParsesWhatUsersType) {
    const std::vector<std::pair<std::wstring, int32_t>> cases = {
        {L" S12-345-678 ", 12345678},  // blanks at both ends, upper-case kind letter
        {L"s12345678", 12345678},
        {L"\ts00-012-345\n", 12345},
        {L"12-345-678", 0},    // no kind letter
        {L"x12-345-678", 0},   // another kind
        {L"s", 0},             // nothing after the letter
        {L"s12 345", 0},       // blanks inside are no digits
        {L"s99999999999", 0},  // beyond a 32-bit number
        {L"s1a2", 0},
    };
    for (const auto& [input, number] : cases) {
        const GenericSessionIdentifier id(L's', L"the text", input);
        EXPECT_EQ(number, id.GetNumber()) << input;
    }
}

TEST_F(GenericSessionIdentifierTest, InputEqualToTheTextGivesTheTextForm) {
    const GenericSessionIdentifier id(L's', L"My Session", L"  My Session ");
    EXPECT_EQ(L"My Session", id.ToString());
    EXPECT_FALSE(id.HasNumber());

    // Both empty count as equal.
    EXPECT_EQ(L"", GenericSessionIdentifier(L's', L"", L"   ").ToString());
    // A parsed number prints in groups, not as the typed text.
    EXPECT_EQ(L"s12-345-678", GenericSessionIdentifier(L's', L"text", L"s12345678").ToString());
    // Without parsing, the text is only carried along.
    EXPECT_EQ(L"s00-000-000", GenericSessionIdentifier(L's', L"text").ToString());
}

TEST_F(GenericSessionIdentifierTest, CopiesCarryAllFields) {
    const GenericSessionIdentifier textForm(L's', L"abc", L"abc");
    GenericSessionIdentifier copy(L'm', L"", 5);
    copy.Assign(textForm);
    EXPECT_EQ(L"abc", copy.ToString());

    GenericSessionIdentifier numbered(L'm', L"", 1002003);
    const GenericSessionIdentifier copied(numbered);
    EXPECT_EQ(L"m01-002-003", copied.ToString());
    EXPECT_EQ(1002003, copied.GetNumber());
}

TEST_F(SupportSessionIdentifierTest, UsesTheKindLetterS) {
    EXPECT_EQ(L"s00-000-000", SupportSessionIdentifier().ToString());
    EXPECT_EQ(L"s12-345-678", SupportSessionIdentifier(12345678).ToString());
    EXPECT_EQ(12345678, SupportSessionIdentifier(std::wstring(L" S12-345-678 ")).GetNumber());
    EXPECT_EQ(0, SupportSessionIdentifier(std::wstring(L"m12-345-678")).GetNumber());

    const SupportSessionIdentifier empty{std::wstring()};
    EXPECT_EQ(L"", empty.ToString());
    const GenericSessionIdentifier& base = empty;
    EXPECT_FALSE(base.HasNumber());
}

}  // namespace
