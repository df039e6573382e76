#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Management/ClientBase/AccountText.h"

namespace {

using namespace flclientbase;

TEST(AccountTextTest, ExtractIdTextTakesTheLastParenthesesAndDropsBlanks) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Office (123 456 789)", L"123456789"},
        {L"  123 456 789 ", L"123456789"},
        {L"A (x) B (1\t2\u00A03)", L"123"},
        // ")" before "(" is no pair: the whole text.
        {L") 12 (", L")12("},
        {L"(12", L"(12"},
        {L"Name ( 42 )", L"42"},
        {L"", L""},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(ExtractIdText(text), id) << std::string(text.begin(), text.end());
}

TEST(AccountTextTest, ParseIdNumberGivesAllOnesWithoutANumber) {
    EXPECT_EQ(ParseIdNumber(L"Office (123 456 789)"), 123456789u);
    EXPECT_EQ(ParseIdNumber(L"123456789"), 123456789u);
    // IDs above 2^31 are IDs too.
    EXPECT_EQ(ParseIdNumber(L"3 000 000 000"), 3000000000u);
    for (const wchar_t* text : {L"abc", L"", L"Office ()", L"12a", L"99999999999"}) {
        EXPECT_EQ(ParseIdNumber(text), 0xFFFFFFFFu) << std::wstring(text).size();
    }
}

TEST(AccountTextTest, UserAndDomainParts) {
    struct Case {
        const wchar_t* account;
        const wchar_t* user;
        const wchar_t* domain;
    };
    const std::vector<Case> cases = {
        {L"DOM\\user@x", L"user@x", L"DOM"},
        {L"a@b", L"a", L"b"},
        {L"plain", L"plain", L""},
        {L"a@b@c", L"a", L"b@c"},
        {L"D\\E\\u", L"E\\u", L"D"},
        {L"user@DOM\\x", L"x", L"user@DOM"},
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetUserNamePart(c.account), c.user);
        EXPECT_EQ(GetDomainPart(c.account), c.domain);
    }
}

}  // namespace
