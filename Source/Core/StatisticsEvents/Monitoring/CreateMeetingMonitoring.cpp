#include "Core/StatisticsEvents/Monitoring/CreateMeetingMonitoring.h"

#include <cstdint>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Session/MeetingInfo/MeetingSessionInformation.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/StatisticsEvents/Monitoring/ExtendingJsonValueMeetingMonitoringWriter.h"
#include "Core/StatisticsEvents/Monitoring/IPAddressJsonValue.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByKeyValues.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByTimeStamp.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByVariableValue.h"
#include "Core/StatisticsEvents/Monitoring/MeetingMonitoring.h"
#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringDistributionStorage.h"
#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringFileStorage.h"
#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringProviderSender.h"
#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringServerStorage.h"
#include "Core/StatisticsEvents/Monitoring/SinkingJsonValueMeetingMonitoringWriter.h"

namespace flmeetingmonitoring {

namespace {

std::unique_ptr<flasyncwrapper::IStrand> NewStrand(const char* name) {
    return std::make_unique<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(), name);
}

// The monitoring file's path; empty without a log directory, so that no file lands in the file system's
// root.
std::string MonitoringFilePath() {
    std::string directory = flstd::WideToUtf8(GetLogDirectory());
    if (directory.empty()) return {};
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory + "/" + MeetingMonitoringFileName;
}

std::unique_ptr<IJsonValueMeetingMonitoringWriter> Extending(
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> next,
    std::unique_ptr<IJsonMonitoringMessageExtender> extender) {
    return std::make_unique<ExtendingJsonValueMeetingMonitoringWriter>(std::move(next), std::move(extender));
}

}  // namespace

std::wstring MeetingMonitoringParticipantIdText(uint32_t lowHalf) {
    const auto widened = static_cast<int64_t>(static_cast<int32_t>(lowHalf));
    return std::to_wstring(static_cast<uint64_t>(widened));
}

std::unique_ptr<IJsonValueMeetingMonitoringWriter> CreateMeetingMonitoring(
    const flmeetingsession::MeetingSessionInformation& session,
    const std::shared_ptr<flsettings::ISettings>& settings) {
    const int32_t cloudLevel = settings ? settings->GetInt(L"MeetingMonitoringLevelCloud") : 0;
    const int32_t fileLevel = settings ? settings->GetInt(L"MeetingMonitoringLevelFile") : 0;

    // The provider before the file: a record is handed to the provider's strand first.
    auto distribution = std::make_shared<MeetingMonitoringDistributionStorage>();
    if (cloudLevel != 0) {
        std::shared_ptr<flsecurenetwork::ISecureNetwork> network = flclientbase::GetGlobalSecureNetwork();
        auto sender = std::make_shared<MeetingMonitoringProviderSender>(std::move(network));
        distribution->AddStorage(std::make_shared<MeetingMonitoringServerStorage>(
            std::move(sender), NewStrand("MeetingMonitoringServerStorage")));
    }
    if (fileLevel != 0) {
        if (auto stream = MeetingMonitoringFileStorage::OpenForAppending(MonitoringFilePath())) {
            distribution->AddStorage(std::make_shared<MeetingMonitoringFileStorage>(
                std::move(stream), NewStrand("MeetingMonitoringFileStorage")));
        }
    }

    auto monitoring = std::make_shared<MeetingMonitoring>(std::move(distribution));
    auto sink = std::make_shared<SinkingJsonValueMeetingMonitoringWriter>(std::move(monitoring));

    const std::wstring version = settings ? settings->GetString(L"Version") : std::wstring();

    std::shared_ptr<IJsonValueMeetingMonitoringWriter> localTime =
        Extending(std::move(sink),
                  std::make_unique<JsonMonitoringMessageExtenderByTimeStamp>(L"ClientLocalTime", false));
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> utcTime =
        Extending(std::move(localTime),
                  std::make_unique<JsonMonitoringMessageExtenderByTimeStamp>(L"ClientUtcTime", true));

    auto identity = std::make_unique<JsonMonitoringMessageExtenderByKeyValues>();
    identity->AddKeyValue(L"MeetingProductVersion", version);
    identity->AddKeyValue(L"MeetingGUID", session.GetMeetingGuid());
    identity->AddKeyValue(L"ParticipantID", MeetingMonitoringParticipantIdText(
                                                session.GetLocalParticipantIdentifier().GetLow()));
    identity->AddKeyValue(L"RouterIPAddress", session.GetRouterIpAddress());
    identity->AddKeyValue(L"OSFamily", GetOsPlatformName());
    identity->AddKeyValue(L"OSVersionString", GetOsVersionString());
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> identified =
        Extending(std::move(utcTime), std::move(identity));

    return Extending(std::move(identified),
                     std::make_unique<JsonMonitoringMessageExtenderByVariableValue>(
                         "ClientIPAddress", std::make_unique<IPAddressJsonValue>(settings)));
}

}  // namespace flmeetingmonitoring
