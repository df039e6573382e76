#pragma once

#include <memory>
#include <vector>

#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringStorage.h"

namespace flmeetingmonitoring {

// Hands each text to every storage, in the order they were added. Storages are added while the chain is
// made, before anyone writes; with none, texts are dropped.
class MeetingMonitoringDistributionStorage : public IMeetingMonitoringStorage {
public:
    MeetingMonitoringDistributionStorage();

    void AddStorage(std::shared_ptr<IMeetingMonitoringStorage> storage);

    void AddMessage(const std::wstring& text) override;

private:
    std::vector<std::shared_ptr<IMeetingMonitoringStorage>> m_storages;
};

}  // namespace flmeetingmonitoring
