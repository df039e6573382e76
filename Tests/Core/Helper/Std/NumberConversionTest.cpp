#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/Std/NumberConversion.h"

namespace {

// One text and what each parser makes of it (nullopt: no value).
struct ParseCase {
    std::string text;
    std::optional<int32_t> asSigned;
    std::optional<uint32_t> asUnsigned;
};

class NumberParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParseTest, NarrowAndWideFormsAgree) {
    const ParseCase& c = GetParam();
    const std::wstring wide(c.text.begin(), c.text.end());
    EXPECT_EQ(flstd::TryParseInt(c.text), c.asSigned);
    EXPECT_EQ(flstd::TryParseIntWide(wide), c.asSigned);
    EXPECT_EQ(flstd::TryParseUInt(c.text), c.asUnsigned);
    EXPECT_EQ(flstd::TryParseUIntWide(wide), c.asUnsigned);
    EXPECT_EQ(flstd::ParseNumberOr(wide, -99), c.asSigned.value_or(-99));
    EXPECT_EQ(flstd::ParseUIntOr(wide, 77u), c.asUnsigned.value_or(77u));
}

// The text as a test name: letters and digits stay, the few other characters get names.
std::string CaseName(const std::string& text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        switch (c) {
            case '+':
                name += "Plus";
                break;
            case '-':
                name += "Minus";
                break;
            case '.':
                name += "Dot";
                break;
            case ' ':
                name += "Space";
                break;
            case '\t':
                name += "Tab";
                break;
            default:
                name += c;
        }
    }
    return name;
}

const std::optional<int32_t> noInt;
const std::optional<uint32_t> noUInt;

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberParseTest,
    ::testing::Values(
        ParseCase{"5", 5, 5u}, ParseCase{"+5", 5, 5u}, ParseCase{"-17", -17, noUInt}, ParseCase{"0", 0, 0u},
        ParseCase{"-0", 0, noUInt}, ParseCase{"007", 7, 7u}, ParseCase{"", noInt, noUInt},
        ParseCase{" 5", noInt, noUInt}, ParseCase{"5 ", noInt, noUInt}, ParseCase{"\t5", noInt, noUInt},
        ParseCase{"+", noInt, noUInt}, ParseCase{"-", noInt, noUInt}, ParseCase{"++5", noInt, noUInt},
        ParseCase{"+-5", noInt, noUInt}, ParseCase{"5a", noInt, noUInt}, ParseCase{"0x10", noInt, noUInt},
        ParseCase{"1e3", noInt, noUInt}, ParseCase{"1.0", noInt, noUInt},
        ParseCase{"2147483647", 2147483647, 2147483647u}, ParseCase{"2147483648", noInt, 2147483648u},
        ParseCase{"-2147483648", INT32_MIN, noUInt}, ParseCase{"-2147483649", noInt, noUInt},
        ParseCase{"4294967295", noInt, 4294967295u}, ParseCase{"4294967296", noInt, noUInt},
        ParseCase{"+4294967295", noInt, 4294967295u}, ParseCase{"99999999999999999999999", noInt, noUInt},
        ParseCase{"00000000000000000000042", 42, 42u}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return CaseName(info.param.text); });

TEST(NumberConversionTest, WideDigitsOutsideAsciiAreRejected) {
    // Fullwidth and Arabic-Indic digits are digits to some classifiers, but not to a decimal number text.
    EXPECT_EQ(flstd::TryParseIntWide(L"\uFF15"), std::nullopt);
    EXPECT_EQ(flstd::TryParseUIntWide(L"1\u0663"), std::nullopt);
    // A character whose low byte is a digit must not pass as one.
    EXPECT_EQ(flstd::TryParseIntWide(std::wstring(1, static_cast<wchar_t>(0x0135))), std::nullopt);
}

TEST(NumberConversionTest, ToWString) {
    EXPECT_EQ(flstd::ToWString(0), L"0");
    EXPECT_EQ(flstd::ToWString(-17), L"-17");
    EXPECT_EQ(flstd::ToWString(INT64_MAX), L"9223372036854775807");
    EXPECT_EQ(flstd::ToWString(INT64_MIN), L"-9223372036854775808");
}

TEST(NumberConversionTest, BytesToHexString) {
    const uint8_t bytes[] = {0x01, 0xAB};
    EXPECT_EQ(flstd::BytesToHexString(bytes, 2, false), L"0x01ab");
    EXPECT_EQ(flstd::BytesToHexString(bytes, 2, true), L"0xab01");
    EXPECT_EQ(flstd::BytesToHexString(bytes, 0, false), L"");
    EXPECT_EQ(flstd::BytesToHexString(bytes, 1, true), L"0x01");
}

TEST(NumberConversionTest, AppendHexByte) {
    std::wstring text = L"x";
    flstd::AppendHexByte(text, 0x0F);
    EXPECT_EQ(text, L"x0f");
    flstd::AppendHexByte(text, 0xF0);
    flstd::AppendHexByte(text, 0x00);
    EXPECT_EQ(text, L"x0ff000");
}

}  // namespace
