#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Std/StringConversionErrorCategory.h"

namespace {

// UTF-8 inputs that the strict conversions must reject, with what the skipping conversion keeps.
struct InvalidUtf8Case {
    const char* name;
    std::string bytes;
    std::wstring skipped;
};

class InvalidUtf8Test : public ::testing::TestWithParam<InvalidUtf8Case> {};

TEST_P(InvalidUtf8Test, StrictFormsFailAndSkippingFormDropsTheSequence) {
    const InvalidUtf8Case& c = GetParam();
    EXPECT_EQ(flstd::Utf8ToWide(c.bytes), c.skipped);
    EXPECT_EQ(flstd::Utf8ToWideChecked(c.bytes, false), L"");
    EXPECT_EQ(flstd::Utf8ToWideChecked(c.bytes, true), c.skipped);

    bool failed = false;
    EXPECT_EQ(Utf82WStringEC(c.bytes, failed), L"");
    EXPECT_TRUE(failed);

    boost::system::error_code ec;
    EXPECT_EQ(flstd::Utf8ToWideStrict(c.bytes, ec), L"");
    EXPECT_EQ(ec.value(), 1);
    EXPECT_EQ(&ec.category(), &flstd::GetStringConversionErrorCategory());
}

INSTANTIATE_TEST_SUITE_P(Cases, InvalidUtf8Test,
                         ::testing::Values(InvalidUtf8Case{"InvalidByte",
                                                           "A\xFF"
                                                           "B",
                                                           L"AB"},
                                           InvalidUtf8Case{"Overlong", "x\xC0\x80y", L"xy"},
                                           InvalidUtf8Case{"EncodedSurrogate", "x\xED\xA0\x80y", L"xy"},
                                           InvalidUtf8Case{"AboveUnicode", "x\xF4\x90\x80\x80y", L"xy"},
                                           InvalidUtf8Case{"TruncatedAtEnd", "xy\xE2\x82", L"xy"},
                                           InvalidUtf8Case{"LoneContinuation", "\x80xy", L"xy"}),
                         [](const ::testing::TestParamInfo<InvalidUtf8Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(StringConversionTest, ValidTextRoundTripsThroughAllForms) {
    // One, two, three and four byte sequences, and an embedded NUL.
    const std::string utf8 =
        std::string("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 10) + std::string(1, '\0') + "z";
    const std::wstring wide = std::wstring(L"A\u00E9\u20AC\U0001F600") + wchar_t(0) + L"z";

    EXPECT_EQ(flstd::Utf8ToWide(utf8), wide);
    EXPECT_EQ(flstd::Utf8ToWideChecked(utf8, false), wide);
    EXPECT_EQ(flstd::WideToUtf8(wide), utf8);
    EXPECT_EQ(flstd::WideToUtf8Copy(wide), utf8);
    EXPECT_EQ(flstd::WideToUtf8Checked(wide, false), utf8);

    bool failed = true;
    EXPECT_EQ(Utf82WStringEC(utf8, failed), wide);
    EXPECT_FALSE(failed);

    boost::system::error_code ec =
        flstd::MakeStringConversionErrorCode(flstd::StringConversionError::ConversionError);
    EXPECT_EQ(flstd::WideToUtf8Strict(wide, ec), utf8);
    EXPECT_FALSE(ec);

    EXPECT_EQ(flstd::WideToUtf16(wide), std::u16string(u"A\u00E9\u20AC\U0001F600") + char16_t(0) + u"z");
    EXPECT_EQ(flstd::Utf8ToWide(""), L"");
    EXPECT_EQ(flstd::WideToUtf8(L""), "");
}

TEST(StringConversionTest, WideValuesThatAreNoScalarValuesAreSkippedOrRejected) {
    for (const wchar_t invalid : {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDFFF),
                                  static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)}) {
        std::wstring wide = L"a";
        wide.push_back(invalid);
        wide += L"b";
        SCOPED_TRACE(static_cast<uint32_t>(invalid));
        EXPECT_EQ(flstd::WideToUtf8(wide), "ab");
        EXPECT_EQ(flstd::WideToUtf8Copy(wide), "ab");
        EXPECT_EQ(flstd::WideToUtf16(wide), u"ab");
        EXPECT_EQ(flstd::WideToUtf8Checked(wide, false), "");
        EXPECT_EQ(flstd::WideToUtf8Checked(wide, true), "ab");
        boost::system::error_code ec;
        EXPECT_EQ(flstd::WideToUtf8Strict(wide, ec), "");
        EXPECT_EQ(ec, flstd::MakeStringConversionErrorCode(flstd::StringConversionError::ConversionError));
    }
}

TEST(StringConversionTest, AppendUtf16CodePoint) {
    std::u16string out = u"x";
    flstd::AppendUtf16CodePoint(U'\U0001F600', out);
    EXPECT_EQ(out, (std::u16string{u'x', char16_t(0xD83D), char16_t(0xDE00)}));

    out.clear();
    flstd::AppendUtf16CodePoint(U'A', out);
    EXPECT_EQ(out, u"A");

    out.clear();
    flstd::AppendUtf16CodePoint(0xFFFF, out);
    flstd::AppendUtf16CodePoint(0x10000, out);
    flstd::AppendUtf16CodePoint(0x10FFFF, out);
    EXPECT_EQ(out, (std::u16string{char16_t(0xFFFF), char16_t(0xD800), char16_t(0xDC00), char16_t(0xDBFF),
                                   char16_t(0xDFFF)}));

    // No UTF-16 form exists above U+10FFFF: nothing is appended rather than a wrong pair.
    out.clear();
    flstd::AppendUtf16CodePoint(0x110000, out);
    EXPECT_EQ(out, u"");
}

TEST(StringConversionTest, StreamToWStringReturnsTheUnreadText) {
    std::wstringstream stream;
    stream << L"first " << 42 << L" \u00E9t\u00E9";
    std::wstring word;
    stream >> word;
    EXPECT_EQ(word, L"first");
    EXPECT_EQ(flstd::StreamToWString(stream), L" 42 \u00E9t\u00E9");

    std::wistringstream fresh(L"all of it");
    EXPECT_EQ(flstd::StreamToWString(fresh), L"all of it");

    std::wstringstream empty;
    EXPECT_EQ(flstd::StreamToWString(empty), L"");
}

TEST(StringConversionErrorCategoryTest, NameAndMessages) {
    const auto& category = flstd::GetStringConversionErrorCategory();
    EXPECT_STREQ(category.name(), "string conversion error");
    EXPECT_EQ(category.message(0), "success");
    EXPECT_EQ(category.message(1), "boost::locale::conv::conversion_error");
    for (const int other : {2, 7, -1}) {
        EXPECT_EQ(category.message(other), "unknown error value in StringConversionErrorCategory::message");
    }
    // One instance: codes made at different places compare equal.
    EXPECT_EQ(&category, &flstd::GetStringConversionErrorCategory());
    EXPECT_EQ(flstd::MakeStringConversionErrorCode(flstd::StringConversionError::ConversionError),
              boost::system::error_code(1, category));
}

}  // namespace
