#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByTimeStamp.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Platform/Time/Clock.h"

namespace flmeetingmonitoring {

JsonMonitoringMessageExtenderByTimeStamp::JsonMonitoringMessageExtenderByTimeStamp() = default;

JsonMonitoringMessageExtenderByTimeStamp::JsonMonitoringMessageExtenderByTimeStamp(const std::wstring& key,
                                                                                   bool utc)
    : m_key(key), m_utc(utc) {}

std::string JsonMonitoringMessageExtenderByTimeStamp::FormatTime(const boost::posix_time::ptime& now) const {
    if (m_utc) return PosixTimeToString(now) + "UTC";
    using LocalAdjustor = boost::date_time::c_local_adjustor<boost::posix_time::ptime>;
    return PosixTimeToString(LocalAdjustor::utc_to_local(now));
}

Json::Value JsonMonitoringMessageExtenderByTimeStamp::Extend(const Json::Value& value) {
    if (!value.isObject() && !value.isNull()) return value;
    const boost::posix_time::ptime now = flplatform::Clock::Get().UtcNow();
    Json::Value result = value;
    result[flstd::WideToUtf8(m_key)] = FormatTime(now);
    return result;
}

}  // namespace flmeetingmonitoring
