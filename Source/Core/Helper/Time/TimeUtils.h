#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <string>

// Conversions and text forms of posix times. Times are UTC unless a function says otherwise; the special
// values (not-a-date-time, +infinity, -infinity) are handled by every function.
namespace TimeUtils {

// The local time of the UTC time, in the process's time zone (TZ). A time before 1970-01-01 cannot be
// converted: that logs "TimeUtils::Utc2LocalTime: cannot convert time exception: <reason>" at level 300 and
// gives not-a-date-time. Special values are returned unchanged.
boost::posix_time::ptime Utc2LocalTime(const boost::posix_time::ptime& utc);

// The time written with the time facet's format (e.g. L"%H:%M"). Unless `alreadyLocal` is set the time is
// first converted with Utc2LocalTime; when that gives not-a-date-time the result is empty.
std::wstring FormatTime(const boost::posix_time::ptime& time, const std::wstring& format,
                        bool alreadyLocal = false);

// "YYYY/MM/DD  hh:mm:ss.ffffff" with the day padded by a blank, e.g. "2020/03/ 4  05:06:07.000008". A special
// value gives its name ("not-a-date-time", "+infinity", "-infinity").
std::wstring FormatTimestamp(const boost::posix_time::ptime& time);

// Keeps date and hour, drops seconds and fractions, and sets the minutes to the smallest multiple of the step
// that is not below the current minute; 60 and more minutes carry into the next hour (and day). A step below
// 1 counts as 1. Special values are returned unchanged.
boost::posix_time::ptime RoundUpMinutes(const boost::posix_time::ptime& time, int stepMinutes);

// Whole milliseconds since 1970-01-01 00:00 (microseconds divided by 1000, truncated toward zero).
// Not-a-date-time gives 0, +infinity the largest and -infinity the smallest 64-bit value.
int64_t ToMilliseconds(const boost::posix_time::ptime& time);

}  // namespace TimeUtils
