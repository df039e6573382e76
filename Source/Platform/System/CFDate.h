#pragma once

namespace flplatform {

// Seconds since the platform's reference date, 2001-01-01 00:00:00 UTC.
using CFAbsoluteTime = double;

// Seconds from 1970-01-01 00:00:00 UTC to the reference date.
constexpr CFAbsoluteTime kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

// A point in time as the platform's date and time services take it.
class CFDate {
public:
    explicit CFDate(CFAbsoluteTime absoluteTime) : m_absoluteTime(absoluteTime) {}

    CFAbsoluteTime GetAbsoluteTime() const { return m_absoluteTime; }

private:
    CFAbsoluteTime m_absoluteTime;
};

}  // namespace flplatform
