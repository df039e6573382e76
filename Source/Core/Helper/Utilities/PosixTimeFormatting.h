#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <optional>
#include <string>

#include "Platform/System/CFDate.h"
#include "Platform/System/DateFormatter.h"

// Posix times (UTC) handed to the platform's date services and formatted for people.

// The whole seconds from 2001-01-01 00:00:00 to the time; a fraction of a second is dropped (the time
// falls in the second that holds it, also before 2001). Not-a-date-time gives a date that is not a number,
// the infinities infinite dates.
flplatform::CFDate PosixTimeToCFDate(const boost::posix_time::ptime& time);

// Formats the time with a date formatter of the current locale, with the given date and time styles, or
// with the pattern (Unicode date-format syntax, UTF-8) when one is given; in the system time zone when
// `systemTimeZone` is set, else in the process's default time zone. False, with an empty text, for a
// special time, a malformed pattern, or no pattern and both styles NoStyle.
bool FormatPosixTime(std::wstring& text, const boost::posix_time::ptime& time,
                     const std::optional<std::string>& pattern, bool systemTimeZone,
                     flplatform::DateFormatterStyle dateStyle, flplatform::DateFormatterStyle timeStyle);

// With a pattern: the time formatted by that pattern alone. Without one: the medium date style and no
// time ("Aug 19, 2020" in English).
bool FormatPosixTimeWithPattern(std::wstring& text, const boost::posix_time::ptime& time,
                                const std::optional<std::wstring>& pattern, bool systemTimeZone);
