#pragma once

#include <string>

#include "Core/StatisticsEvents/Monitoring/IJsonMonitoringMessageExtender.h"

namespace flmeetingmonitoring {

// Sets fixed string members on every record, replacing members of the same name. The members are added
// while the chain is made and only read afterwards.
class JsonMonitoringMessageExtenderByKeyValues : public IJsonMonitoringMessageExtender {
public:
    JsonMonitoringMessageExtenderByKeyValues();

    // Sets the member key (in UTF-8) to the string value (in UTF-8).
    void AddKeyValue(const std::wstring& key, const std::wstring& value);

    // The record with every fixed member set. A record that is not an object (nor null) cannot hold
    // members and is answered unchanged.
    Json::Value Extend(const Json::Value& value) override;

private:
    Json::Value m_members;
};

}  // namespace flmeetingmonitoring
