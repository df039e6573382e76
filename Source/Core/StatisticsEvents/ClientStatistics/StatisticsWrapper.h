#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Core/Helper/Statistics/StatisticsGuard.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"

namespace flclientbase {
class IFLBaseClock;
}

namespace flconfiguration {
class IConfigurationHub;
}

namespace flsecurenetwork {
class ISecureNetwork;
}

namespace flsettings {
class ISettings;
}

namespace flclientstatistics {

class UUIDWrapper;

// Client statistics for a host that sets them up through one object: construction sets them up and keeps
// the guard, shutdown takes them down again. The guard is read and replaced only through its accessors.
class StatisticsWrapper {
public:
    // Sets client statistics up (InitializeClientStatistics) with the first character of the process
    // type's code (processStringForType; '\0' for an unknown type) and keeps the guard.
    StatisticsWrapper(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                      const std::shared_ptr<UUIDWrapper>& uuidWrapper,
                      const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
                      const std::shared_ptr<flsettings::ISettings>& settings,
                      const std::shared_ptr<flclientbase::IFLBaseClock>& clock,
                      GenericStatisticsWriter::LanguageFunction languageFunction, int processType,
                      const flversion::BuildVersion& buildVersion);
    // Drops the wrapper's reference to the guard; it does not shut statistics down.
    ~StatisticsWrapper();

    StatisticsWrapper(const StatisticsWrapper&) = delete;
    StatisticsWrapper& operator=(const StatisticsWrapper&) = delete;

    // Takes the guard out (a second call finds none), unregisters it, which releases the writer (its last
    // batch leaves as it goes), and runs ShutdownStatistics.
    void shutdown();

    // Shuts the protocol-buffer library down (once per process): no statistics message may be made or used
    // afterwards, so only the very end of the process calls it.
    static void shutdownProtobufLibrary();

    // The process-type code: 0 "G", 1 "D", 2 "S"; any other value the empty text.
    static std::string processStringForType(int processType);

    std::shared_ptr<flhelper::Statistics::Guard> statisticsGuardPtr() const;
    void setStatisticsGuardPtr(std::shared_ptr<flhelper::Statistics::Guard> guard);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<flhelper::Statistics::Guard> m_statisticsGuard;
};

}  // namespace flclientstatistics
