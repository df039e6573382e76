#include "Core/Helper/Time/TimeUtils.h"

#include <algorithm>
#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdio>
#include <exception>
#include <limits>
#include <locale>
#include <sstream>

#include "Core/Helper/Logging/Logging.h"

namespace TimeUtils {
namespace {

namespace pt = boost::posix_time;

const pt::ptime& UnixEpoch() {
    static const pt::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return epoch;
}

std::wstring SpecialValueName(const pt::ptime& time) {
    if (time.is_pos_infinity()) return L"+infinity";
    if (time.is_neg_infinity()) return L"-infinity";
    return L"not-a-date-time";
}

}  // namespace

pt::ptime Utc2LocalTime(const pt::ptime& utc) {
    // The C library's conversion knows nothing of the special values; they mean the same in every zone.
    if (utc.is_special()) return utc;
    try {
        return boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(utc);
    } catch (const std::exception& error) {
        if (GetLogLevel() <= LogLevelError)
            LogException(L"TimeUtils::Utc2LocalTime: cannot convert time", error);
        return pt::ptime(pt::not_a_date_time);
    }
}

std::wstring FormatTime(const pt::ptime& time, const std::wstring& format, bool alreadyLocal) {
    const pt::ptime local = alreadyLocal ? time : Utc2LocalTime(time);
    if (!alreadyLocal && local.is_not_a_date_time()) return std::wstring();

    using PeriodFormatter = pt::wtime_facet::period_formatter_type;
    // The locale owns the facet (reference count 0) and deletes it with the stream.
    auto* facet = new pt::wtime_facet(
        format.c_str(), PeriodFormatter(PeriodFormatter::AS_CLOSED_RANGE, L"/", L"[", L")", L"]"));
    std::wostringstream text;
    text.imbue(std::locale(std::locale::classic(), facet));
    text << local;
    return text.str();
}

std::wstring FormatTimestamp(const pt::ptime& time) {
    if (time.is_special()) return SpecialValueName(time);
    const boost::gregorian::date date = time.date();
    const pt::time_duration timeOfDay = time.time_of_day();
    const long long microseconds = static_cast<long long>(timeOfDay.fractional_seconds()) * 1000000 /
                                   pt::time_duration::ticks_per_second();
    wchar_t buffer[64];
    std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%4d/%02d/%2d  %02d:%02d:%02d.%06lld",
                  static_cast<int>(date.year()), static_cast<int>(date.month()), static_cast<int>(date.day()),
                  static_cast<int>(timeOfDay.hours()), static_cast<int>(timeOfDay.minutes()),
                  static_cast<int>(timeOfDay.seconds()), microseconds);
    return buffer;
}

pt::ptime RoundUpMinutes(const pt::ptime& time, int stepMinutes) {
    if (time.is_special()) return time;
    const int64_t step = std::max(stepMinutes, 1);
    const pt::time_duration timeOfDay = time.time_of_day();
    const int64_t minute = timeOfDay.minutes();
    const int64_t rounded = (minute + step - 1) / step * step;
    // Minutes of 60 and more carry into the next hour; an hour of 24 carries into the next day.
    return pt::ptime(time.date(), pt::hours(timeOfDay.hours())) + pt::minutes(rounded);
}

int64_t ToMilliseconds(const pt::ptime& time) {
    if (time.is_not_a_date_time()) return 0;
    if (time.is_pos_infinity()) return std::numeric_limits<int64_t>::max();
    if (time.is_neg_infinity()) return std::numeric_limits<int64_t>::min();
    return (time - UnixEpoch()).total_microseconds() / 1000;
}

}  // namespace TimeUtils
