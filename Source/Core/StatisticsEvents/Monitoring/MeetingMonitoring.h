#pragma once

#include <memory>

#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoring.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringStorage.h"

namespace flmeetingmonitoring {

// Hands each record text to its storage.
class MeetingMonitoring : public IMeetingMonitoring {
public:
    explicit MeetingMonitoring(std::shared_ptr<IMeetingMonitoringStorage> storage);

    void AddMessage(const std::wstring& text) override;

private:
    std::shared_ptr<IMeetingMonitoringStorage> m_storage;
};

}  // namespace flmeetingmonitoring
