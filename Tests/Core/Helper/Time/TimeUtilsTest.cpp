#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <limits>
#include <vector>

#include "Core/Helper/Time/TimeTestSupport.h"
#include "Core/Helper/Time/TimeUtils.h"

namespace {

namespace pt = boost::posix_time;
using boost::gregorian::date;

pt::ptime At(int y, int mo, int d, int h, int mi, int s, int us = 0) {
    return pt::ptime(date(y, mo, d), pt::time_duration(h, mi, s) + pt::microseconds(us));
}

class TimeUtilsTest : public fltest::TimeLogTest {};

TEST_F(TimeUtilsTest, RoundUpMinutesToTheNextStep) {
    struct Case {
        pt::ptime in;
        int step;
        pt::ptime expected;
    };
    const std::vector<Case> cases = {
        {At(2021, 6, 1, 10, 7, 30), 5, At(2021, 6, 1, 10, 10, 0)},
        // The minute is already a multiple: only seconds and fractions go.
        {At(2021, 6, 1, 10, 55, 1, 999999), 5, At(2021, 6, 1, 10, 55, 0)},
        {At(2021, 6, 1, 10, 56, 0), 5, At(2021, 6, 1, 11, 0, 0)},
        {At(2021, 6, 1, 23, 58, 0), 5, At(2021, 6, 2, 0, 0, 0)},
        {At(2021, 12, 31, 23, 59, 59), 15, At(2022, 1, 1, 0, 0, 0)},
        {At(2024, 2, 28, 23, 50, 0), 30, At(2024, 2, 29, 0, 0, 0)},
        {At(2021, 6, 1, 10, 0, 59), 5, At(2021, 6, 1, 10, 0, 0)},
        {At(2021, 6, 1, 10, 1, 0), 60, At(2021, 6, 1, 11, 0, 0)},
        {At(2021, 6, 1, 10, 7, 30), 1, At(2021, 6, 1, 10, 7, 0)},
        // A step below 1 counts as 1 instead of dividing by zero.
        {At(2021, 6, 1, 10, 7, 30), 0, At(2021, 6, 1, 10, 7, 0)},
        {At(2021, 6, 1, 10, 7, 30), -5, At(2021, 6, 1, 10, 7, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::RoundUpMinutes(c.in, c.step), c.expected) << c.in << " step " << c.step;
    }
}

TEST_F(TimeUtilsTest, RoundUpMinutesKeepsSpecialValues) {
    for (const pt::ptime special :
         {pt::ptime(pt::not_a_date_time), pt::ptime(pt::pos_infin), pt::ptime(pt::neg_infin)}) {
        const pt::ptime rounded = TimeUtils::RoundUpMinutes(special, 5);
        EXPECT_TRUE(rounded.is_special());
        EXPECT_EQ(rounded.is_not_a_date_time(), special.is_not_a_date_time());
        EXPECT_EQ(rounded.is_pos_infinity(), special.is_pos_infinity());
    }
}

TEST_F(TimeUtilsTest, FormatTimestampPadsTheDayWithABlank) {
    EXPECT_EQ(TimeUtils::FormatTimestamp(At(2020, 3, 4, 5, 6, 7, 8)), L"2020/03/ 4  05:06:07.000008");
    EXPECT_EQ(TimeUtils::FormatTimestamp(At(1999, 12, 31, 23, 59, 59, 999999)),
              L"1999/12/31  23:59:59.999999");
    EXPECT_EQ(TimeUtils::FormatTimestamp(pt::ptime(pt::not_a_date_time)), L"not-a-date-time");
    EXPECT_EQ(TimeUtils::FormatTimestamp(pt::ptime(pt::pos_infin)), L"+infinity");
}

TEST_F(TimeUtilsTest, ToMillisecondsTruncatesMicroseconds) {
    EXPECT_EQ(TimeUtils::ToMilliseconds(At(1970, 1, 1, 0, 0, 1, 1999)), 1001);
    EXPECT_EQ(TimeUtils::ToMilliseconds(At(1970, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(TimeUtils::ToMilliseconds(At(2020, 3, 4, 5, 6, 7, 8)), 1583298367000);
    // Before 1970 the value is negative, truncated toward zero.
    EXPECT_EQ(TimeUtils::ToMilliseconds(At(1969, 12, 31, 23, 59, 59, 999)), -999);
    EXPECT_EQ(TimeUtils::ToMilliseconds(pt::ptime(pt::not_a_date_time)), 0);
    EXPECT_EQ(TimeUtils::ToMilliseconds(pt::ptime(pt::pos_infin)), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeUtils::ToMilliseconds(pt::ptime(pt::neg_infin)), std::numeric_limits<int64_t>::min());
}

TEST_F(TimeUtilsTest, Utc2LocalTimeFollowsTheTimeZone) {
    {
        // Central European time, summer time from the last Sunday of March to the last Sunday of October.
        fltest::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(TimeUtils::Utc2LocalTime(At(2020, 3, 4, 5, 6, 7, 8)), At(2020, 3, 4, 6, 6, 7, 8));
        EXPECT_EQ(TimeUtils::Utc2LocalTime(At(2020, 7, 4, 23, 30, 0)), At(2020, 7, 5, 1, 30, 0));
        EXPECT_EQ(TimeUtils::Utc2LocalTime(At(1970, 1, 1, 0, 0, 0)), At(1970, 1, 1, 1, 0, 0));
    }
    {
        fltest::ScopedTimeZone zone("EST5");
        EXPECT_EQ(TimeUtils::Utc2LocalTime(At(2020, 1, 1, 2, 0, 0)), At(2019, 12, 31, 21, 0, 0));
    }
    EXPECT_TRUE(TimeUtils::Utc2LocalTime(pt::ptime(pt::pos_infin)).is_pos_infinity());
    EXPECT_TRUE(TimeUtils::Utc2LocalTime(pt::ptime(pt::not_a_date_time)).is_not_a_date_time());
    EXPECT_EQ(Log().Text().find("cannot convert"), std::string::npos);
}

TEST_F(TimeUtilsTest, Utc2LocalTimeBefore1970IsNotADateTimeAndLogged) {
    fltest::ScopedTimeZone zone("UTC0");
    const pt::ptime before = At(1969, 12, 31, 23, 59, 59);
    EXPECT_TRUE(TimeUtils::Utc2LocalTime(before).is_not_a_date_time());
    const std::string logged = Log().Text();
    const size_t line = logged.find("TimeUtils::Utc2LocalTime: cannot convert time exception: ");
    ASSERT_NE(line, std::string::npos) << logged;
    // The line carries the Error marker and the exception's own text.
    const size_t lineStart = logged.rfind('\n', line) == std::string::npos ? 0 : logged.rfind('\n', line) + 1;
    EXPECT_NE(logged.substr(lineStart, line - lineStart).find("!! "), std::string::npos) << logged;
    EXPECT_NE(logged.find("1970", line), std::string::npos) << logged;

    EXPECT_EQ(TimeUtils::FormatTime(before, L"%H:%M"), L"");
}

TEST_F(TimeUtilsTest, Utc2LocalTimeLogsNothingWhenTheLevelIsHigher) {
    SetLogLevel(LogLevelCritical);
    EXPECT_TRUE(TimeUtils::Utc2LocalTime(At(1960, 1, 1, 0, 0, 0)).is_not_a_date_time());
    EXPECT_EQ(Log().Text().find("cannot convert"), std::string::npos);
}

TEST_F(TimeUtilsTest, FormatTimeConvertsUnlessAlreadyLocal) {
    fltest::ScopedTimeZone zone("CET-1");
    const pt::ptime utc = At(2020, 3, 4, 5, 6, 7);
    EXPECT_EQ(TimeUtils::FormatTime(utc, L"%H:%M"), L"06:06");
    EXPECT_EQ(TimeUtils::FormatTime(utc, L"%H:%M", true), L"05:06");
    EXPECT_EQ(TimeUtils::FormatTime(utc, L"%Y-%m-%d %H:%M:%S"), L"2020-03-04 06:06:07");
    EXPECT_EQ(TimeUtils::FormatTime(At(2020, 12, 31, 23, 30, 0), L"%d.%m.%Y %H:%M"), L"01.01.2021 00:30");
}

}  // namespace
