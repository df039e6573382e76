#include "Core/StatisticsEvents/Monitoring/SinkingJsonValueMeetingMonitoringWriter.h"

#include <utility>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"

namespace flmeetingmonitoring {

SinkingJsonValueMeetingMonitoringWriter::SinkingJsonValueMeetingMonitoringWriter(
    std::shared_ptr<IMeetingMonitoring> monitoring)
    : m_monitoring(std::move(monitoring)) {}

void SinkingJsonValueMeetingMonitoringWriter::Write(const Json::Value& value) {
    if (value.isNull() || !m_monitoring) return;
    m_monitoring->AddMessage(flstd::Utf8ToWide(JsonHelper::WriteToString(value)));
}

}  // namespace flmeetingmonitoring
