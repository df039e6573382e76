#include "Core/Helper/StartupInfo/StartupInfo.h"

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MasterServerList/MasterServerList.h"
#include "Core/Helper/NetworkAddress/IpAddress.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/StartupInfo/StartupInfoOSX.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Platform/System/CpuExtensions.h"
#include "Platform/System/ProcessorInfo.h"

namespace flhelper {

StartupInfo::StartupInfo(std::shared_ptr<flsettings::ISettings> settings, MachineIdProvider machineIdProvider,
                         std::wstring logLevelText, const flversion::BuildVersion& buildVersion)
    : m_settings(std::move(settings)),
      m_machineIdProvider(std::move(machineIdProvider)),
      m_logLevelText(std::move(logLevelText)),
      m_buildVersion(buildVersion) {}

StartupInfo::~StartupInfo() = default;

void StartupInfo::WriteLogHeader(const std::shared_ptr<flsettings::ISettings>& settings,
                                 const MachineIdProvider& machineIdProvider,
                                 const flversion::BuildVersion& buildVersion) {
    const std::shared_ptr<StartupInfo> info =
        Create(settings, machineIdProvider, DescribeLogLevel(GetLogLevel()), buildVersion);
    if (!info) {
        FL_LOG(LogLevelError, L"StartupInfo::WriteLogHeader: no settings, no start-up header");
        return;
    }
    // Handed to the logger without the level test: the header is written whatever the level, and the level
    // itself stays as it is for every other thread.
    LogText(ComposeText(CollectLines(*info)), HeaderLogLevel);
}

std::shared_ptr<StartupInfo> StartupInfo::Create(const std::shared_ptr<flsettings::ISettings>& settings,
                                                 MachineIdProvider machineIdProvider,
                                                 std::wstring logLevelText,
                                                 const flversion::BuildVersion& buildVersion) {
    if (!settings) return {};
    return std::make_shared<StartupInfoOSX>(settings, std::move(machineIdProvider), std::move(logLevelText),
                                            buildVersion);
}

StartupInfo::Lines StartupInfo::CollectLines(const StartupInfo& info) {
    Lines lines;
    lines.emplace_back(L"Start:", FormatCurrentTime(false) + GetTimeZoneText(false));
    lines.emplace_back(L"Version:", flversion::GetVersionWithEditionCode(info.m_buildVersion));
    lines.emplace_back(L"Version short hash:", flstd::Utf8ToWide(info.m_buildVersion.GetNarrowText()));
    lines.emplace_back(L"ID:", std::to_wstring(GetValueForClientId(info.m_settings, L"")));
    lines.emplace_back(L"Loglevel:", info.m_logLevelText);
    lines.emplace_back(L"Server:",
                       MasterServerList::GetServerName(static_cast<uint32_t>(info.IntSetting(L"ClientID")),
                                                       info.TextSetting(L"Gatewayname"), false));
    lines.emplace_back(L"IC:", std::to_wstring(info.IntSetting(L"ClientIC")));
    lines.emplace_back(L"CPU:", GetProcessorTypeName());
    lines.emplace_back(L"CPU extensions:", flstd::Utf8ToWide(flplatform::GetCpuExtensionsText()));
    info.AddOsLine(lines);
    lines.emplace_back(L"IP:", GetLocalAddressesText(0));

    std::pair<std::wstring, std::wstring> machineId;
    if (info.m_machineIdProvider) machineId = info.m_machineIdProvider();
    if (!machineId.first.empty()) lines.emplace_back(L"MID:", machineId.first);
    if (!machineId.second.empty()) lines.emplace_back(L"MIDv:", machineId.second);

    lines.emplace_back(L"Proxy-Settings:", L"Type=" + std::to_wstring(info.IntSetting(L"Proxy_Type")) +
                                               L" IP=" + info.TextSetting(L"Proxy_IP") + L" User=" +
                                               info.TextSetting(L"ProxyUsername"));
    info.AddPlatformLines(lines);
    return lines;
}

std::wstring StartupInfo::ComposeText(const Lines& lines) {
    std::wstring text = L"\n";
    for (const auto& [label, value] : lines) {
        text += label;
        text.append(label.size() < LabelWidth ? LabelWidth - label.size() : 1, L' ');
        text += value;
        text += L'\n';
    }
    return text;
}

void StartupInfo::AddPlatformLines(Lines& /*lines*/) const {}

void StartupInfo::AddOsLine(Lines& lines) const {
    lines.emplace_back(L"OS:",
                       GetOsVersionString() + (flplatform::isProcessor64bit() ? L" (64-bit)" : L" (32-bit)"));
}

int32_t StartupInfo::IntSetting(const std::wstring& name) const { return m_settings->GetInt(name); }

std::wstring StartupInfo::TextSetting(const std::wstring& name) const { return m_settings->GetString(name); }

}  // namespace flhelper
