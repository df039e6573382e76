#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/StringBridge.h"

namespace {

using flplatform::stringWithWString;
using flplatform::wstringWithString;

TEST(StringBridgeTest, WideTextBecomesUtf8AndBack) {
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const Case cases[] = {
        {L"", ""},
        {L"Ferrolink_15_Logfile.log", "Ferrolink_15_Logfile.log"},
        {L"Gr\u00fc\u00dfe",
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {L"\u20ac", "\xe2\x82\xac"},
        {L"\U0001F600", "\xf0\x9f\x98\x80"},  // outside the basic plane: one wide character, four bytes
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.utf8, stringWithWString(c.wide));
        EXPECT_EQ(c.wide, wstringWithString(c.utf8));
    }
}

TEST(StringBridgeTest, ValuesThatAreNoCharactersAreLeftOut) {
    EXPECT_EQ("ab", stringWithWString(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}));
    EXPECT_EQ("ab", stringWithWString(std::wstring{L'a', static_cast<wchar_t>(0x110000), L'b'}));
    EXPECT_EQ(L"ab", wstringWithString("a\xff"
                                       "b"));
}

}  // namespace
