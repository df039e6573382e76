#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "Platform/System/DateFormatter.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::CFDate;
using flplatform::DateFormatter;
using flplatform::DateFormatterStyle;

// 2020-08-19 15:56:41 UTC.
const CFDate kSample(619545401.0);

class DateFormatterTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        DateFormatter::SetCurrentLocaleForTests(std::nullopt);
        DateFormatter::SetSystemTimeZoneForTests(std::nullopt);
        DateFormatter::SetDefaultTimeZone(std::nullopt);
        unsetenv("TZ");
        CoreRuntime::TearDown();
    }
};

std::string Format(const std::string& locale, DateFormatterStyle date, DateFormatterStyle time) {
    DateFormatter formatter(locale);
    EXPECT_TRUE(formatter.SetTimeZone("UTC"));
    formatter.SetDateStyle(date);
    formatter.SetTimeStyle(time);
    return formatter.StringFromDate(kSample);
}

TEST_F(DateFormatterTest, DateStylesOfALocale) {
    using S = DateFormatterStyle;
    EXPECT_EQ("8/19/20", Format("en_US", S::ShortStyle, S::NoStyle));
    EXPECT_EQ("Aug 19, 2020", Format("en_US", S::MediumStyle, S::NoStyle));
    EXPECT_EQ("August 19, 2020", Format("en_US", S::LongStyle, S::NoStyle));
    EXPECT_EQ("Wednesday, August 19, 2020", Format("en_US", S::FullStyle, S::NoStyle));
    EXPECT_EQ("19.08.2020", Format("de_DE", S::MediumStyle, S::NoStyle));
    EXPECT_EQ("Aug 19, 2020", Format("en_US_POSIX", S::MediumStyle, S::NoStyle));
    EXPECT_EQ("", Format("en_US", S::NoStyle, S::NoStyle));
    EXPECT_EQ("15:56:41", Format("de_DE", S::NoStyle, S::MediumStyle));
}

TEST_F(DateFormatterTest, PatternsWinOverStyles) {
    DateFormatter formatter("en_US");
    ASSERT_TRUE(formatter.SetTimeZone("Europe/Berlin"));
    formatter.SetDateStyle(DateFormatterStyle::FullStyle);
    formatter.SetDateFormat("yyyy-MM-dd'T'HH:mm:ss EEE MMM");
    EXPECT_EQ("2020-08-19T17:56:41 Wed Aug", formatter.StringFromDate(kSample));
    formatter.SetDateFormat("");
    EXPECT_EQ("Wednesday, August 19, 2020", formatter.StringFromDate(kSample));
}

TEST_F(DateFormatterTest, DatesThatAreNoNumbersGiveNothing) {
    DateFormatter formatter("en_US");
    formatter.SetDateStyle(DateFormatterStyle::MediumStyle);
    EXPECT_EQ("", formatter.StringFromDate(CFDate(NAN)));
    EXPECT_EQ("", formatter.StringFromDate(CFDate(INFINITY)));
    EXPECT_EQ("Jan 1, 2001", [] {
        DateFormatter utc("en_US");
        utc.SetTimeZone("UTC");
        utc.SetDateStyle(DateFormatterStyle::MediumStyle);
        return utc.StringFromDate(CFDate(0.0));
    }());
}

TEST_F(DateFormatterTest, UnknownZonesAreRefused) {
    DateFormatter formatter("en_US");
    ASSERT_TRUE(formatter.SetTimeZone("Asia/Tokyo"));
    EXPECT_FALSE(formatter.SetTimeZone("No/Such_Zone"));
    EXPECT_FALSE(formatter.SetTimeZone(""));
    EXPECT_EQ("Asia/Tokyo", formatter.GetTimeZone());
    EXPECT_FALSE(DateFormatter::SetDefaultTimeZone(std::string("No/Such_Zone")));
}

TEST_F(DateFormatterTest, DefaultZoneComesFromTheProcessThenTheSystem) {
    DateFormatter::SetSystemTimeZoneForTests("America/New_York");
    unsetenv("TZ");
    EXPECT_EQ("America/New_York", DateFormatter::DefaultTimeZoneName());
    setenv("TZ", ":Europe/Paris", 1);
    EXPECT_EQ("Europe/Paris", DateFormatter::DefaultTimeZoneName());
    setenv("TZ", "/usr/share/zoneinfo/Asia/Tokyo", 1);
    EXPECT_EQ("Asia/Tokyo", DateFormatter::DefaultTimeZoneName());
    setenv("TZ", "Not/AZone", 1);
    EXPECT_EQ("America/New_York", DateFormatter::DefaultTimeZoneName());
    ASSERT_TRUE(DateFormatter::SetDefaultTimeZone(std::string("Australia/Sydney")));
    EXPECT_EQ("Australia/Sydney", DateFormatter::DefaultTimeZoneName());
    EXPECT_EQ("Australia/Sydney", DateFormatter("en_US").GetTimeZone());
    // The system zone does not follow the process's.
    EXPECT_EQ("America/New_York", DateFormatter::SystemTimeZoneName());
}

TEST_F(DateFormatterTest, SystemZoneIsAKnownZone) {
    const std::string zone = DateFormatter::SystemTimeZoneName();
    DateFormatter formatter("en_US");
    EXPECT_TRUE(formatter.SetTimeZone(zone)) << zone;
}

TEST_F(DateFormatterTest, CurrentLocaleFromTheEnvironment) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"de_DE.UTF-8", "de_DE"},
        {"fr_FR@euro", "fr_FR"},
        {"C.UTF-8", "en_US_POSIX"},
        {"POSIX", "en_US_POSIX"},
    };
    for (const auto& [value, expected] : cases) {
        setenv("LC_ALL", value.c_str(), 1);
        EXPECT_EQ(expected, DateFormatter::CurrentLocaleIdentifier()) << value;
    }
    DateFormatter::SetCurrentLocaleForTests("ja_JP");
    EXPECT_EQ("ja_JP", DateFormatter().GetLocaleIdentifier());
    unsetenv("LC_ALL");
}

}  // namespace
