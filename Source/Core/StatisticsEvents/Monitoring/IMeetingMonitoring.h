#pragma once

#include <string>

namespace flmeetingmonitoring {

// Takes the finished text of one record.
class IMeetingMonitoring {
public:
    virtual ~IMeetingMonitoring() = default;

    virtual void AddMessage(const std::wstring& text) = 0;
};

}  // namespace flmeetingmonitoring
