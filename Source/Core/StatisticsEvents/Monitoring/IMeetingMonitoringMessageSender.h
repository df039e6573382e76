#pragma once

#include <string>
#include <vector>

namespace flmeetingmonitoring {

// Delivers record texts to the service.
class IMeetingMonitoringMessageSender {
public:
    virtual ~IMeetingMonitoringMessageSender() = default;

    virtual void Send(const std::vector<std::wstring>& texts) = 0;
};

}  // namespace flmeetingmonitoring
