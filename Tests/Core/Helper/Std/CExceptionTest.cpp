#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/CSerializationException.h"

namespace {

using flstd::CException;

TEST(CExceptionTest, ConstructorsSetMessageAndCode) {
    EXPECT_STREQ(CException(7).what(), "");
    EXPECT_EQ(CException(7).GetErrorCode(), 7);

    const CException withBoth(-3, "bad frame");
    EXPECT_STREQ(withBoth.what(), "bad frame");
    EXPECT_EQ(withBoth.GetErrorCode(), -3);

    EXPECT_STREQ(CException(std::string("narrow")).what(), "narrow");
    EXPECT_EQ(CException(std::string("narrow")).GetErrorCode(), 0);
    EXPECT_STREQ(CException("literal").what(), "literal");
    EXPECT_EQ(CException("literal").GetErrorCode(), 0);
    EXPECT_STREQ(CException(static_cast<const char*>(nullptr)).what(), "");
}

TEST(CExceptionTest, WideMessageIsConvertedToUtf8) {
    const CException e(std::wstring(L"M\u00FCnchen \U0001F600"));
    EXPECT_STREQ(e.what(), "M\xC3\xBCnchen \xF0\x9F\x98\x80");
    EXPECT_EQ(e.GetErrorCode(), 0);
}

TEST(CExceptionTest, WideMessageWithInvalidValueGivesEmptyMessage) {
    for (const wchar_t invalid : {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)}) {
        std::wstring msg = L"before ";
        msg.push_back(invalid);
        msg += L" after";
        const CException e(msg);
        EXPECT_STREQ(e.what(), "") << static_cast<uint32_t>(invalid);
        EXPECT_EQ(e.GetErrorCode(), 0);
    }
}

TEST(CExceptionTest, CatchableAsStdExceptionAndCopyable) {
    try {
        throw CException(4, "thrown");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "thrown");
        const auto* own = dynamic_cast<const CException*>(&e);
        ASSERT_NE(own, nullptr);
        const CException copy = *own;
        EXPECT_STREQ(copy.what(), "thrown");
        EXPECT_EQ(copy.GetErrorCode(), 4);
    }
}

TEST(CSerializationExceptionTest, CarriesCodeNine) {
    EXPECT_EQ(flstd::CSerializationException().GetErrorCode(), 9);
    const flstd::CSerializationException e("truncated");
    EXPECT_EQ(e.GetErrorCode(), 9);
    EXPECT_STREQ(e.what(), "truncated");
    EXPECT_STREQ(flstd::CSerializationException(std::wstring(L"wide")).what(), "wide");
    try {
        throw flstd::CSerializationException(std::string("as base"));
    } catch (const CException& base) {
        EXPECT_EQ(base.GetErrorCode(), 9);
        EXPECT_STREQ(base.what(), "as base");
    }
}

}  // namespace
