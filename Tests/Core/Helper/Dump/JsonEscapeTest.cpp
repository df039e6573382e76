#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Dump/JsonEscape.h"
#include "Core/Helper/Utilities/JsonHelper.h"

namespace {

using JsonHelper::EscapeJsonString;

TEST(EscapeJsonString, EscapesQuoteAndSlashAndQuotesOnRequest) {
    EXPECT_EQ(R"(a\"b\/)", EscapeJsonString(R"(a"b/)", false));
    EXPECT_EQ(R"("a\"b\/")", EscapeJsonString(R"(a"b/)", true));
    EXPECT_EQ("", EscapeJsonString("", false));
    EXPECT_EQ(R"("")", EscapeJsonString("", true));
}

TEST(EscapeJsonString, NamedEscapesAndOtherControlCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\b", R"(\b)"},       {"\t", R"(\t)"},
        {"\n", R"(\n)"},       {"\f", R"(\f)"},
        {"\r", R"(\r)"},       {"\\", R"(\\)"},
        {"\x01", R"(\u0001)"}, {"\x1f", R"(\u001f)"},
        {"\x0b", R"(\u000b)"}, {std::string(1, '\0'), R"(\u0000)"},
        {"x\x7fy", "x\x7fy"},  // DEL is no control character for JSON
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(escaped, EscapeJsonString(text, false)) << escaped;
}

TEST(EscapeJsonString, MultiByteCharactersAreCopied) {
    const std::string text = "gr\xc3\xbc\xc3\x9f \xe2\x82\xac";  // "grüß €" in UTF-8
    EXPECT_EQ(text, EscapeJsonString(text, false));
}

TEST(EscapeJsonString, EveryControlCharacterParsesBackWithTheStrictReader) {
    for (int byte = 0x01; byte < 0x20; ++byte) {
        const std::string text = "a" + std::string(1, static_cast<char>(byte)) + "\"/\\z";
        const std::string json = "[" + EscapeJsonString(text, true) + "]";
        Json::Value value;
        std::string error;
        ASSERT_TRUE(JsonHelper::ReadFromString(json, value, &error)) << byte << ": " << error;
        ASSERT_TRUE(value.isArray() && value.size() == 1u && value[0].isString()) << byte;
        EXPECT_EQ(text, value[0].asString()) << byte;
    }
}

}  // namespace
