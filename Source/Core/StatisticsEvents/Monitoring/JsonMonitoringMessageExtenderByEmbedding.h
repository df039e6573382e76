#pragma once

#include <string>

#include "Core/StatisticsEvents/Monitoring/IJsonMonitoringMessageExtender.h"

namespace flmeetingmonitoring {

// Wraps a record: the result is an object whose only member is the key with the record as its value.
class JsonMonitoringMessageExtenderByEmbedding : public IJsonMonitoringMessageExtender {
public:
    explicit JsonMonitoringMessageExtenderByEmbedding(const std::wstring& key);

    Json::Value Extend(const Json::Value& value) override;

private:
    std::wstring m_key;
};

}  // namespace flmeetingmonitoring
