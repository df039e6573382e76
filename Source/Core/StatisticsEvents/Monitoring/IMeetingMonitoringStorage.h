#pragma once

#include <string>

namespace flmeetingmonitoring {

// Keeps the text of records somewhere (a file, the monitoring provider, several places). AddMessage never
// blocks on the disk or the network.
class IMeetingMonitoringStorage {
public:
    virtual ~IMeetingMonitoringStorage() = default;

    virtual void AddMessage(const std::wstring& text) = 0;
};

}  // namespace flmeetingmonitoring
