#pragma once

#include <memory>

#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Version/BuildVersion.h"

namespace flsettings {
class ISettings;
}

namespace flclientbase {
class IFLBaseClock;
}

namespace flclientstatistics {

// The header that travels beside every statistics event's message: the process type, the time of the
// statistics clock and, on test set-ups, the keys that mark debug and QA events.
class DefaultHeader {
public:
    using Function = flhelper::StatisticsHandler::ExtraTagsFunction;

    // The function that yields the default header of an event:
    // - "P": the process-type character; "T": the clock's time in the extended ISO form (fraction only when
    //   not zero), left out while the clock has none or there is no clock. The clock is read for every event.
    // - Debug mode ("ClientStatisticsDebug" not empty and the trusted "UseTestMasterKeys" true): also
    //   "__OS" "OSX", "__M" (the build version text, a blank and the edition code) and, while the settings
    //   live, "__DEBUG" (the current "ClientStatisticsDebug") and "__CORVANEID" (the client ID the settings
    //   give now, "0" when none).
    // - Test automation ("EnableTestAutomation" true): also "__D" "QA".
    // Whether debug mode and test automation apply is decided here, once; later changes of those settings
    // do not change the returned function. Without live settings neither applies.
    static Function Get(char processType, const std::weak_ptr<flsettings::ISettings>& settings,
                        const flversion::BuildVersion& buildVersion,
                        const std::shared_ptr<flclientbase::IFLBaseClock>& clock);

    // Whether statistics run in debug mode: "ClientStatisticsDebug" not empty and the trusted
    // "UseTestMasterKeys" true. The header and the writer's send interval both follow it.
    static bool IsDebugMode(const flsettings::ISettings& settings);
};

}  // namespace flclientstatistics
