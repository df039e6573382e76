#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <string>

#include "Core/StatisticsEvents/Monitoring/IJsonMonitoringMessageExtender.h"

namespace flmeetingmonitoring {

// Stamps every record with the time it passes: member key = "YYYY-MM-DDTHH:MM:SS", then "." and six
// digits of microseconds only when they are not 0. With the UTC flag the UTC time is written followed by
// "UTC"; without it the time is converted to local time and written without suffix. The time is the UTC
// time of the process-wide clock (flplatform::Clock).
class JsonMonitoringMessageExtenderByTimeStamp : public IJsonMonitoringMessageExtender {
public:
    // Key "LocalTimeStamp", local time.
    JsonMonitoringMessageExtenderByTimeStamp();
    JsonMonitoringMessageExtenderByTimeStamp(const std::wstring& key, bool utc);

    // The record with the stamp set, replacing a member of the same name. A record that is not an object
    // (nor null) cannot hold members and is answered unchanged.
    Json::Value Extend(const Json::Value& value) override;

    // The text the extender writes for the UTC time `now`.
    std::string FormatTime(const boost::posix_time::ptime& now) const;

private:
    std::wstring m_key = L"LocalTimeStamp";
    bool m_utc = false;
};

}  // namespace flmeetingmonitoring
