#pragma once

#include <json/value.h>

namespace flmeetingmonitoring {

// Adds members to a record (or wraps it) and answers the result; a null answer drops the record.
class IJsonMonitoringMessageExtender {
public:
    virtual ~IJsonMonitoringMessageExtender() = default;

    virtual Json::Value Extend(const Json::Value& value) = 0;
};

}  // namespace flmeetingmonitoring
