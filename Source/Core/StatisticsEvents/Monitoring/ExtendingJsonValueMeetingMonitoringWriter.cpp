#include "Core/StatisticsEvents/Monitoring/ExtendingJsonValueMeetingMonitoringWriter.h"

#include <utility>

namespace flmeetingmonitoring {

ExtendingJsonValueMeetingMonitoringWriter::ExtendingJsonValueMeetingMonitoringWriter(
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> next,
    std::unique_ptr<IJsonMonitoringMessageExtender> extender)
    : m_next(std::move(next)), m_extender(std::move(extender)) {}

void ExtendingJsonValueMeetingMonitoringWriter::Write(const Json::Value& value) {
    Json::Value copy = value;
    if (m_extender) copy = m_extender->Extend(copy);
    if (copy.isNull() || !m_next) return;
    m_next->Write(copy);
}

void ExtendingJsonValueMeetingMonitoringWriter::SetExtender(
    std::unique_ptr<IJsonMonitoringMessageExtender> extender) {
    m_extender = std::move(extender);
}

}  // namespace flmeetingmonitoring
