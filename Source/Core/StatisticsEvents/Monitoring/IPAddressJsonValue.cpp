#include "Core/StatisticsEvents/Monitoring/IPAddressJsonValue.h"

#include <string>
#include <utility>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flmeetingmonitoring {

namespace {

constexpr wchar_t PublicIP[] = L"PublicIP";

}  // namespace

IPAddressJsonValue::IPAddressJsonValue(std::weak_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)) {}

bool IPAddressJsonValue::HasValue() {
    const auto settings = m_settings.lock();
    return settings && !settings->GetString(PublicIP).empty();
}

Json::Value IPAddressJsonValue::GetValue() {
    const auto settings = m_settings.lock();
    if (!settings) return {};
    const std::wstring address = settings->GetString(PublicIP);
    if (address.empty()) return {};
    return flstd::WideToUtf8(address);
}

}  // namespace flmeetingmonitoring
