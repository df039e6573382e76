#pragma once

#include <memory>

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

// Sets client statistics up, once per process start, on the caller's thread:
// - hands settings, build version, language function and UUID wrapper to the core data of every event;
// - with a clock, installs the default header (process type, clock time and the debug keys); without one,
//   events carry only their own four codes;
// - makes the queued writer that sends to the statistics provider over the secure channel;
// - with a hub, sets the process's statistics configuration up with it. Without a hub there is no
//   configuration, so no event is ever queued; a warning at 200 says so.
// Returns the guard that keeps the writer alive; the process-wide hand-over holds the writer only weakly.
// Clock, UUID wrapper and hub may be empty. Empty settings or secure channel throw std::logic_error
// before anything is changed.
flhelper::Statistics::Guard InitializeClientStatistics(
    char processType, const flversion::BuildVersion& buildVersion,
    const std::shared_ptr<flsettings::ISettings>& settings,
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
    const std::shared_ptr<flclientbase::IFLBaseClock>& clock, const std::shared_ptr<UUIDWrapper>& uuidWrapper,
    const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
    GenericStatisticsWriter::LanguageFunction languageFunction);

// Empties the process-wide pointer to the statistics configuration, so the configuration goes when its
// last user lets go. The configuration is made once per process: a later set-up sends nothing. The core
// data state (settings, version, language, UUID reader, client ID) is kept.
void ShutdownStatistics();

// Sends the manager-statistics event (FL-CB-FL-MGMR) with the core data and the first manager kind.
void SendManagerStatistics();

}  // namespace flclientstatistics
