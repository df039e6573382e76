#pragma once

#include <json/value.h>

namespace flmeetingmonitoring {

// A link of a monitoring chain: takes one record (a JSON value) and hands it on. Reporters write through
// it from their own threads; several may write at once.
class IJsonValueMeetingMonitoringWriter {
public:
    virtual ~IJsonValueMeetingMonitoringWriter() = default;

    virtual void Write(const Json::Value& value) = 0;
};

}  // namespace flmeetingmonitoring
