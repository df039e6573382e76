#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <string>

// The program's date-time text (UTC): the date, a separator character, the time of day.
//
// ParseTimeString reads the date as "YYYY-MM-DD" or "YYYYMMDD", then the separator, then the time of day as
// "HH:MM:SS" or "HHMMSS", either followed by an optional "." and at least one digit of fraction (read as
// microseconds; further digits are cut). The names "not-a-date-time", "+infinity" and "-infinity" give the
// special values. Any other text, or a field out of range (month 13, day 30 of February, hour 24, minute or
// second 60, a year the calendar does not cover), throws flstd::CException whose message names the input.
boost::posix_time::ptime ParseTimeString(const std::string& utf8Text, char separator);

// "YYYY-MM-DDTHH:MM:SS", followed by "." and six digits only when the fraction is not zero; the special
// values by their names. ParseTimeString(PosixTimeToString(t), 'T') gives t back.
std::string PosixTimeToString(const boost::posix_time::ptime& time);
