#pragma once

#include <memory>
#include <string>

#include "Core/StatisticsEvents/Monitoring/IJsonMonitoringMessageExtender.h"
#include "Core/StatisticsEvents/Monitoring/IJsonValueForExtending.h"

namespace flmeetingmonitoring {

// Sets member key to the source's current value, when the source has one; otherwise the record passes as
// it is.
class JsonMonitoringMessageExtenderByVariableValue : public IJsonMonitoringMessageExtender {
public:
    JsonMonitoringMessageExtenderByVariableValue(std::string key,
                                                 std::unique_ptr<IJsonValueForExtending> source);

    // A record that is not an object (nor null) cannot hold members and is answered unchanged.
    Json::Value Extend(const Json::Value& value) override;

private:
    std::string m_key;
    std::unique_ptr<IJsonValueForExtending> m_source;
};

}  // namespace flmeetingmonitoring
