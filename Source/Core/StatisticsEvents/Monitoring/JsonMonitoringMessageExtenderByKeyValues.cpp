#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByKeyValues.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flmeetingmonitoring {

JsonMonitoringMessageExtenderByKeyValues::JsonMonitoringMessageExtenderByKeyValues()
    : m_members(Json::objectValue) {}

void JsonMonitoringMessageExtenderByKeyValues::AddKeyValue(const std::wstring& key,
                                                           const std::wstring& value) {
    m_members[flstd::WideToUtf8(key)] = flstd::WideToUtf8(value);
}

Json::Value JsonMonitoringMessageExtenderByKeyValues::Extend(const Json::Value& value) {
    // jsoncpp throws when members are set on an array or a scalar; such a record passes as it is.
    if (!value.isObject() && !value.isNull()) return value;
    Json::Value result = value;
    for (const auto& name : m_members.getMemberNames()) result[name] = m_members[name];
    return result;
}

}  // namespace flmeetingmonitoring
