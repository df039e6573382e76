#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <exception>
#include <string>
#include <vector>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Time/PosixTimeText.h"

namespace {

namespace pt = boost::posix_time;
using boost::gregorian::date;

pt::ptime At(int y, int mo, int d, int h, int mi, int s, int us = 0) {
    return pt::ptime(date(y, mo, d), pt::time_duration(h, mi, s) + pt::microseconds(us));
}

TEST(PosixTimeTextTest, WritesTheFractionOnlyWhenNotZero) {
    EXPECT_EQ(PosixTimeToString(At(2020, 3, 4, 5, 6, 7, 8)), "2020-03-04T05:06:07.000008");
    EXPECT_EQ(PosixTimeToString(At(2024, 1, 31, 23, 59, 59)), "2024-01-31T23:59:59");
    EXPECT_EQ(PosixTimeToString(At(2024, 1, 31, 23, 59, 59, 500000)), "2024-01-31T23:59:59.500000");
    EXPECT_EQ(PosixTimeToString(pt::ptime(pt::not_a_date_time)), "not-a-date-time");
    EXPECT_EQ(PosixTimeToString(pt::ptime(pt::pos_infin)), "+infinity");
    EXPECT_EQ(PosixTimeToString(pt::ptime(pt::neg_infin)), "-infinity");
}

TEST(PosixTimeTextTest, ReadsBothDateAndTimeForms) {
    const pt::ptime expected = At(2024, 1, 31, 23, 59, 59);
    for (const char* text :
         {"2024-01-31T23:59:59", "20240131T235959", "2024-01-31T235959", "20240131T23:59:59"}) {
        EXPECT_EQ(ParseTimeString(text, 'T'), expected) << text;
    }
    EXPECT_EQ(ParseTimeString("2024-01-31 23:59:59", ' '), expected);
    EXPECT_EQ(ParseTimeString("2024-02-29T00:00:00", 'T'), At(2024, 2, 29, 0, 0, 0));
}

TEST(PosixTimeTextTest, ReadsTheFractionAsMicroseconds) {
    struct Case {
        const char* text;
        int microseconds;
    };
    const std::vector<Case> cases = {
        {"2024-01-31T23:59:59.5", 500000},     {"2024-01-31T23:59:59.000008", 8},
        {"2024-01-31T23:59:59.0000089", 8},  // digits past the sixth are cut, not rounded
        {"20240131T235959.123456789", 123456}, {"2024-01-31T23:59:59.0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTimeString(c.text, 'T'), At(2024, 1, 31, 23, 59, 59, c.microseconds)) << c.text;
    }
}

TEST(PosixTimeTextTest, ReadsTheSpecialNames) {
    EXPECT_TRUE(ParseTimeString("not-a-date-time", 'T').is_not_a_date_time());
    EXPECT_TRUE(ParseTimeString("+infinity", 'T').is_pos_infinity());
    EXPECT_TRUE(ParseTimeString("-infinity", 'T').is_neg_infinity());
}

TEST(PosixTimeTextTest, ReadsEveryWrittenTextBack) {
    const std::vector<pt::ptime> times = {
        At(2020, 3, 4, 5, 6, 7, 8),
        At(2024, 1, 31, 23, 59, 59),
        At(1970, 1, 1, 0, 0, 0),
        At(1400, 1, 1, 0, 0, 0, 1),
        At(9999, 12, 31, 23, 59, 59, 999999),
        At(2000, 2, 29, 12, 0, 0, 100000),
        pt::ptime(pt::not_a_date_time),
        pt::ptime(pt::pos_infin),
        pt::ptime(pt::neg_infin),
    };
    for (const pt::ptime& time : times) {
        const std::string text = PosixTimeToString(time);
        const pt::ptime back = ParseTimeString(text, 'T');
        EXPECT_EQ(PosixTimeToString(back), text);
        if (!time.is_special()) {
            EXPECT_EQ(back, time) << text;
        }
    }
}

TEST(PosixTimeTextTest, RejectsMalformedTextAndOutOfRangeFields) {
    const std::vector<std::string> bad = {
        "",
        "2024-13-01T00:00:00",     // month 13
        "2024-00-10T00:00:00",     // month 0
        "2024-01-31T23:61:00",     // minute 61
        "2024-01-31T24:00:00",     // hour 24
        "2024-01-31T23:59:60",     // second 60
        "2023-02-29T00:00:00",     // no leap day
        "2024-04-31T00:00:00",     // April has 30 days
        "2024-01-00T00:00:00",     // day 0
        "1399-12-31T23:59:59",     // before the calendar's first year
        "2024-01-31 23:59:59",     // wrong separator
        "2024-01-31T23:59:59.",    // a point without digits
        "2024-01-31T23:59:59.5x",  // text after the fraction
        "2024-01-31T23:59:59Z",    // a zone letter
        " 2024-01-31T23:59:59",    // leading blank
        "2024-01-31T23:59",        // no seconds
        "2024-1-31T23:59:59",      // one-digit month
        "2024-01-31T23:59:5",      // one-digit second
        "202401-31T23:59:59",      // mixed date form
        "2024-01-31",              // no time
        "2024-01-31T",             // separator without time
        "infinity",                // no sign
        "Not-A-Date-Time",         // names are exact
        std::string("2024-01-31T23:59:59\0", 20),
    };
    for (const std::string& text : bad) {
        EXPECT_THROW(ParseTimeString(text, 'T'), flstd::CException) << text;
    }
}

TEST(PosixTimeTextTest, ErrorNamesTheInputSafely) {
    try {
        ParseTimeString("2024-13-01T00:00:00", 'T');
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("\"2024-13-01T00:00:00\""), std::string::npos)
            << error.what();
    }
    // Control characters from a peer never reach a log line as they are, and a long text is cut.
    try {
        ParseTimeString("bad\nline" + std::string(200, 'x'), 'T');
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_NE(message.find("bad\\x0Aline"), std::string::npos) << message;
        EXPECT_LT(message.size(), 150u);
    }
}

}  // namespace
