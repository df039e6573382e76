#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cmath>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/PosixTimeFormatting.h"
#include "Support/CoreRuntime.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;
using flplatform::DateFormatter;
using flplatform::DateFormatterStyle;

const ptime kSample =
    ptime(boost::gregorian::date(2020, 8, 19), hours(15) + minutes(56) + seconds(41) + milliseconds(700));

class PosixTimeToCFDateTest : public fltest::CoreRuntime {};

TEST_F(PosixTimeToCFDateTest, CountsWholeSecondsSince2001) {
    EXPECT_EQ(619545401.0, PosixTimeToCFDate(kSample).GetAbsoluteTime());
    EXPECT_EQ(0.0, PosixTimeToCFDate(ptime(boost::gregorian::date(2001, 1, 1))).GetAbsoluteTime());
    // Before the reference date a time still falls in the second that holds it.
    const ptime justBefore = ptime(boost::gregorian::date(2001, 1, 1)) - milliseconds(500);
    EXPECT_EQ(-1.0, PosixTimeToCFDate(justBefore).GetAbsoluteTime());
    EXPECT_EQ(-978307200.0, PosixTimeToCFDate(ptime(boost::gregorian::date(1970, 1, 1))).GetAbsoluteTime());
}

TEST_F(PosixTimeToCFDateTest, SpecialTimesAreNoFiniteDates) {
    EXPECT_TRUE(std::isnan(PosixTimeToCFDate(ptime(boost::posix_time::not_a_date_time)).GetAbsoluteTime()));
    EXPECT_EQ(INFINITY, PosixTimeToCFDate(ptime(boost::posix_time::pos_infin)).GetAbsoluteTime());
    EXPECT_EQ(-INFINITY, PosixTimeToCFDate(ptime(boost::posix_time::neg_infin)).GetAbsoluteTime());
}

class FormatPosixTimeTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        DateFormatter::SetCurrentLocaleForTests("en_US");
        DateFormatter::SetSystemTimeZoneForTests("America/New_York");
        ASSERT_TRUE(DateFormatter::SetDefaultTimeZone("Asia/Tokyo"));
    }
    void TearDown() override {
        DateFormatter::SetCurrentLocaleForTests(std::nullopt);
        DateFormatter::SetSystemTimeZoneForTests(std::nullopt);
        DateFormatter::SetDefaultTimeZone(std::nullopt);
        CoreRuntime::TearDown();
    }
};

TEST_F(FormatPosixTimeTest, WithoutPatternGivesTheMediumDate) {
    std::wstring text;
    // 15:56 UTC is 11:56 on the 19th in New York (the system zone) and 00:56 on the 20th in Tokyo (the
    // process's default zone).
    ASSERT_TRUE(FormatPosixTimeWithPattern(text, kSample, std::nullopt, true));
    EXPECT_EQ(L"Aug 19, 2020", text);
    ASSERT_TRUE(FormatPosixTimeWithPattern(text, kSample, std::nullopt, false));
    EXPECT_EQ(L"Aug 20, 2020", text);
}

TEST_F(FormatPosixTimeTest, PatternDecidesAlone) {
    std::wstring text;
    ASSERT_TRUE(FormatPosixTimeWithPattern(text, kSample, std::wstring(L"yyyy-MM-dd HH:mm:ss"), true));
    EXPECT_EQ(L"2020-08-19 11:56:41", text);
    ASSERT_TRUE(FormatPosixTimeWithPattern(text, kSample, std::wstring(L"EEEE d. MMMM 'um' H 'Uhr'"), false));
    EXPECT_EQ(L"Thursday 20. August um 0 Uhr", text);
}

TEST_F(FormatPosixTimeTest, StylesFollowTheLocale) {
    std::wstring text;
    ASSERT_TRUE(FormatPosixTime(text, kSample, std::nullopt, true, DateFormatterStyle::LongStyle,
                                DateFormatterStyle::NoStyle));
    EXPECT_EQ(L"August 19, 2020", text);
    ASSERT_TRUE(FormatPosixTime(text, kSample, std::nullopt, true, DateFormatterStyle::ShortStyle,
                                DateFormatterStyle::NoStyle));
    EXPECT_EQ(L"8/19/20", text);
    ASSERT_TRUE(FormatPosixTime(text, kSample, std::nullopt, true, DateFormatterStyle::NoStyle,
                                DateFormatterStyle::ShortStyle));
    EXPECT_NE(std::wstring::npos, text.find(L"11:56")) << flstd::WideToUtf8(text);

    DateFormatter::SetCurrentLocaleForTests("de_DE");
    ASSERT_TRUE(FormatPosixTime(text, kSample, std::nullopt, true, DateFormatterStyle::MediumStyle,
                                DateFormatterStyle::MediumStyle));
    EXPECT_EQ(L"19.08.2020, 11:56:41", text);
    // A pattern given with styles wins over them.
    ASSERT_TRUE(FormatPosixTime(text, kSample, std::string("d MMMM"), true, DateFormatterStyle::FullStyle,
                                DateFormatterStyle::FullStyle));
    EXPECT_EQ(L"19 August", text);
}

TEST_F(FormatPosixTimeTest, NothingToFormatGivesFalse) {
    std::wstring text = L"old";
    EXPECT_FALSE(FormatPosixTime(text, kSample, std::nullopt, true, DateFormatterStyle::NoStyle,
                                 DateFormatterStyle::NoStyle));
    EXPECT_EQ(L"", text);
    text = L"old";
    EXPECT_FALSE(
        FormatPosixTimeWithPattern(text, ptime(boost::posix_time::not_a_date_time), std::nullopt, true));
    EXPECT_EQ(L"", text);
    EXPECT_FALSE(FormatPosixTimeWithPattern(text, ptime(boost::posix_time::pos_infin), std::nullopt, false));
}

}  // namespace
