#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace flhttp {

// A duration as libcurl takes it: whole milliseconds (microseconds / 1000, truncated towards zero).
// Not-a-date-time becomes 0, which libcurl reads as "no limit"; so do the infinities.
long DurationToCurlMilliseconds(const boost::posix_time::time_duration& duration);

}  // namespace flhttp
