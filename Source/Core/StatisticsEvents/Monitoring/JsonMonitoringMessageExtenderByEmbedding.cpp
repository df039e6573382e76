#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByEmbedding.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flmeetingmonitoring {

JsonMonitoringMessageExtenderByEmbedding::JsonMonitoringMessageExtenderByEmbedding(const std::wstring& key)
    : m_key(key) {}

Json::Value JsonMonitoringMessageExtenderByEmbedding::Extend(const Json::Value& value) {
    Json::Value result(Json::objectValue);
    result[flstd::WideToUtf8(m_key)] = value;
    return result;
}

}  // namespace flmeetingmonitoring
