#include "Core/StatisticsEvents/ClientStatistics/ClientStatistics.h"

#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Std/nn.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/DefaultHeader.h"
#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Core/StatisticsEvents/FL/Common/FLManagerStatistics.pb.h"
#include "Core/StatisticsEvents/Writer/BCommandWriter.h"

namespace flclientstatistics {

flhelper::Statistics::Guard InitializeClientStatistics(
    char processType, const flversion::BuildVersion& buildVersion,
    const std::shared_ptr<flsettings::ISettings>& settings,
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
    const std::shared_ptr<flclientbase::IFLBaseClock>& clock, const std::shared_ptr<UUIDWrapper>& uuidWrapper,
    const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
    GenericStatisticsWriter::LanguageFunction languageFunction) {
    // The writer cannot work without these; refuse before any process-wide state is touched.
    const auto checkedSettings = flstd::nn_checked(settings);
    const auto checkedSecureNetwork = flstd::nn_checked(secureNetwork);

    GenericStatisticsWriter::SetSettingsPtr(checkedSettings.as_nullable());
    GenericStatisticsWriter::SetBuildVersion(buildVersion);
    GenericStatisticsWriter::SetLanguageFunction(std::move(languageFunction));
    GenericStatisticsWriter::SetUUIDReader(uuidWrapper);

    if (clock) {
        flhelper::StatisticsHandler::Register(DefaultHeader::Get(processType, settings, buildVersion, clock));
    }

    const std::shared_ptr<flhelper::IStatisticsWriter> writer =
        BCommandWriter::Factory(checkedSecureNetwork.as_nullable(), checkedSettings.as_nullable());

    std::shared_ptr<StatisticsConfiguration> configuration;
    if (hub) {
        StatisticsConfiguration::Initialize(hub, settings);
        configuration = StatisticsConfiguration::GetInstance();
    } else {
        // The application is meant to pass its hub; without one the omission must show in the log, as no
        // event would ever leave this process.
        FL_LOG(LogLevelWarning,
               L"InitializeClientStatistics(): no configuration hub given, client statistics stay off");
    }

    return flhelper::StatisticsHandler::Set(writer, configuration);
}

void ShutdownStatistics() { StatisticsConfiguration::ReleaseInstance(); }

void SendManagerStatistics() {
    flstatisticsevents::FLManagerStatistics message;
    // Set explicitly, so the field is written although it holds its default.
    message.set_manager_kind(flstatisticsevents::FLManagerStatistics::MANAGER_KIND_FIRST);
    GenericStatisticsWriter::SendEvent(ClientStatisticsEvents::Get(ClientEvent::CB_FL_MGMR), message);
}

}  // namespace flclientstatistics
