#include "Core/StatisticsEvents/Monitoring/MeetingMonitoring.h"

#include <utility>

namespace flmeetingmonitoring {

MeetingMonitoring::MeetingMonitoring(std::shared_ptr<IMeetingMonitoringStorage> storage)
    : m_storage(std::move(storage)) {}

void MeetingMonitoring::AddMessage(const std::wstring& text) {
    if (m_storage) m_storage->AddMessage(text);
}

}  // namespace flmeetingmonitoring
