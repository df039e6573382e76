#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByVariableValue.h"

#include <utility>

namespace flmeetingmonitoring {

JsonMonitoringMessageExtenderByVariableValue::JsonMonitoringMessageExtenderByVariableValue(
    std::string key, std::unique_ptr<IJsonValueForExtending> source)
    : m_key(std::move(key)), m_source(std::move(source)) {}

Json::Value JsonMonitoringMessageExtenderByVariableValue::Extend(const Json::Value& value) {
    if (!value.isObject() && !value.isNull()) return value;
    Json::Value result = value;
    if (m_source && m_source->HasValue()) result[m_key] = m_source->GetValue();
    return result;
}

}  // namespace flmeetingmonitoring
