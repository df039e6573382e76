#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringDistributionStorage.h"

#include <utility>

namespace flmeetingmonitoring {

MeetingMonitoringDistributionStorage::MeetingMonitoringDistributionStorage() = default;

void MeetingMonitoringDistributionStorage::AddStorage(std::shared_ptr<IMeetingMonitoringStorage> storage) {
    if (storage) m_storages.push_back(std::move(storage));
}

void MeetingMonitoringDistributionStorage::AddMessage(const std::wstring& text) {
    for (const auto& storage : m_storages) storage->AddMessage(text);
}

}  // namespace flmeetingmonitoring
