#include "Core/StatisticsEvents/CoreData/DefaultHeader.h"

#include <string>
#include <utility>

#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Management/ClientBase/IFLBaseClock.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"

namespace flclientstatistics {

using flhelper::StatisticsTags;

DefaultHeader::Function DefaultHeader::Get(char processType,
                                           const std::weak_ptr<flsettings::ISettings>& settings,
                                           const flversion::BuildVersion& buildVersion,
                                           const std::shared_ptr<flclientbase::IFLBaseClock>& clock) {
    namespace K = flclientbase::ClientSettingsKeys;

    Function header = [processType, clock]() {
        StatisticsTags tags;
        tags["P"] = std::string(1, processType);
        if (clock) {
            const boost::posix_time::ptime now = clock->GetTime();
            if (!now.is_special()) tags["T"] = PosixTimeToString(now);
        }
        return tags;
    };

    bool debug = false;
    bool testAutomation = false;
    if (const std::shared_ptr<flsettings::ISettings> alive = settings.lock()) {
        debug = IsDebugMode(*alive);
        testAutomation = alive->GetBool(K::EnableTestAutomation);
    }

    if (debug) {
        header = [base = std::move(header), settings, buildVersion]() {
            StatisticsTags tags = base();
            tags["__OS"] = flstd::WideToUtf8(GetOsPlatformName());
            tags["__M"] = flstd::WideToUtf8(flversion::GetVersionWithEditionCode(buildVersion));
            if (const std::shared_ptr<flsettings::ISettings> alive = settings.lock()) {
                tags["__DEBUG"] = flstd::WideToUtf8(alive->GetString(K::ClientStatisticsDebug));
                tags["__CORVANEID"] = std::to_string(GenericStatisticsWriter::ReadClientId(alive));
            }
            return tags;
        };
    }
    if (testAutomation) {
        header = [inner = std::move(header)]() {
            StatisticsTags tags = inner();
            tags["__D"] = "QA";
            return tags;
        };
    }
    return header;
}

bool DefaultHeader::IsDebugMode(const flsettings::ISettings& settings) {
    return !settings.GetString(flclientbase::ClientSettingsKeys::ClientStatisticsDebug).empty() &&
           settings.GetBool(flhelper::SettingsNames::UseTestMasterKeys);
}

}  // namespace flclientstatistics
