#include "Core/Helper/Utilities/PosixTimeFormatting.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <limits>

#include "Core/Helper/Std/StringConversion.h"

namespace {

const boost::posix_time::ptime kReferenceDate(boost::gregorian::date(2001, 1, 1));

}  // namespace

flplatform::CFDate PosixTimeToCFDate(const boost::posix_time::ptime& time) {
    if (time.is_not_a_date_time()) return flplatform::CFDate(std::numeric_limits<double>::quiet_NaN());
    if (time.is_pos_infinity()) return flplatform::CFDate(std::numeric_limits<double>::infinity());
    if (time.is_neg_infinity()) return flplatform::CFDate(-std::numeric_limits<double>::infinity());

    const boost::posix_time::time_duration since = time - kReferenceDate;
    const int64_t ticksPerSecond = boost::posix_time::time_duration::ticks_per_second();
    const int64_t ticks = since.ticks();
    int64_t seconds = ticks / ticksPerSecond;
    if (ticks % ticksPerSecond < 0) --seconds;
    return flplatform::CFDate(static_cast<flplatform::CFAbsoluteTime>(seconds));
}

bool FormatPosixTime(std::wstring& text, const boost::posix_time::ptime& time,
                     const std::optional<std::string>& pattern, bool systemTimeZone,
                     flplatform::DateFormatterStyle dateStyle, flplatform::DateFormatterStyle timeStyle) {
    text.clear();
    if (time.is_special()) return false;
    flplatform::DateFormatter formatter;
    formatter.SetDateStyle(dateStyle);
    formatter.SetTimeStyle(timeStyle);
    if (pattern) formatter.SetDateFormat(*pattern);
    if (systemTimeZone) formatter.SetTimeZone(flplatform::DateFormatter::SystemTimeZoneName());
    text = flstd::Utf8ToWide(formatter.StringFromDate(PosixTimeToCFDate(time)));
    return !text.empty();
}

bool FormatPosixTimeWithPattern(std::wstring& text, const boost::posix_time::ptime& time,
                                const std::optional<std::wstring>& pattern, bool systemTimeZone) {
    if (pattern) {
        return FormatPosixTime(text, time, flstd::WideToUtf8(*pattern), systemTimeZone,
                               flplatform::DateFormatterStyle::NoStyle,
                               flplatform::DateFormatterStyle::NoStyle);
    }
    return FormatPosixTime(text, time, std::nullopt, systemTimeZone,
                           flplatform::DateFormatterStyle::MediumStyle,
                           flplatform::DateFormatterStyle::NoStyle);
}
