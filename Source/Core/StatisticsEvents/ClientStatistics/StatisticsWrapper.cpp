#include "Core/StatisticsEvents/ClientStatistics/StatisticsWrapper.h"

#include <utility>

#include "Core/Helper/Statistics/ProtobufUtils.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/StatisticsEvents/ClientStatistics/ClientStatistics.h"
#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"

namespace flclientstatistics {

StatisticsWrapper::StatisticsWrapper(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                                     const std::shared_ptr<UUIDWrapper>& uuidWrapper,
                                     const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
                                     const std::shared_ptr<flsettings::ISettings>& settings,
                                     const std::shared_ptr<flclientbase::IFLBaseClock>& clock,
                                     GenericStatisticsWriter::LanguageFunction languageFunction,
                                     int processType, const flversion::BuildVersion& buildVersion) {
    const std::string code = processStringForType(processType);
    const char processCharacter = code.empty() ? '\0' : code.front();
    flhelper::Statistics::Guard guard =
        InitializeClientStatistics(processCharacter, buildVersion, settings, secureNetwork, clock,
                                   uuidWrapper, hub, std::move(languageFunction));
    setStatisticsGuardPtr(std::make_shared<flhelper::Statistics::Guard>(std::move(guard)));
}

StatisticsWrapper::~StatisticsWrapper() = default;

void StatisticsWrapper::shutdown() {
    std::shared_ptr<flhelper::Statistics::Guard> guard = statisticsGuardPtr();
    setStatisticsGuardPtr(nullptr);
    if (guard) flhelper::StatisticsHandler::Unregister(*guard);
    ShutdownStatistics();
}

void StatisticsWrapper::shutdownProtobufLibrary() { flhelper::Statistics::Shutdown(); }

std::string StatisticsWrapper::processStringForType(int processType) {
    switch (processType) {
        case 0:
            return "G";
        case 1:
            return "D";
        case 2:
            return "S";
        default:
            return {};
    }
}

std::shared_ptr<flhelper::Statistics::Guard> StatisticsWrapper::statisticsGuardPtr() const {
    std::lock_guard lock(m_mutex);
    return m_statisticsGuard;
}

void StatisticsWrapper::setStatisticsGuardPtr(std::shared_ptr<flhelper::Statistics::Guard> guard) {
    std::shared_ptr<flhelper::Statistics::Guard> previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_statisticsGuard, std::move(guard));
    }
    // A replaced guard may hold the last reference to the writer, whose destructor sends; that happens
    // outside the lock.
}

}  // namespace flclientstatistics
