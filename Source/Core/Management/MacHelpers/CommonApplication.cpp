#include "Core/Management/MacHelpers/CommonApplication.h"

#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/FLVersionParser.h"
#include "Core/Management/MacHelpers/FLCrashReporterInformation.h"
#include "Core/Management/MacHelpers/MainBundleInfo.h"

namespace flmachelpers {

CommonApplication::~CommonApplication() = default;

bool CommonApplication::runInitSteps() {
    initializeBranding();
    InitLoggers(executableAbbreviation());
    if (!verifyPreconditions()) return false;
    m_signalHandler.clear();
    m_notificationHandler.clear();
    selfSetup();
    return true;
}

bool CommonApplication::startup() {
    prepareForStartup();
    return true;
}

void CommonApplication::prepareForStartup() {
    FLCrashReporterInformation::setDefaultCrashReporterInfo();
    flversion::SetEditionId(determineEdition());
    logStartup();
    registerSignalHandler();
    registerForShutdownNotifications();
}

void CommonApplication::shutdown() { FLCrashReporterInformation::setShutDownCrashReporterInfo(); }

bool CommonApplication::addSignalHandlerWithSignal(int signalNumber, FLSignalHandler::Block block) {
    std::shared_ptr<FLSignalHandler> handler = FLSignalHandler::create(signalNumber, std::move(block));
    if (!handler) return false;
    m_signalHandler.push_back(std::move(handler));
    return true;
}

void CommonApplication::addNotificationHandlerWithName(const std::string& name,
                                                       DistributedNotificationCenter::Callback block) {
    m_notificationHandler.push_back(std::make_shared<FLDistributedNotificationHandler>(
        name, std::move(block), FLDistributedNotificationHandler::kSuspensionBehaviorDeliverImmediately));
}

flversion::BuildVersion CommonApplication::buildVersion() {
    const std::optional<flversion::FLVersionParser::ParsedVersion> parsed =
        flversion::FLVersionParser::parseVersion(MainBundleInfo::shortVersionString());
    if (!parsed) return flversion::BuildVersion();
    return flversion::BuildVersion(parsed->major, parsed->minor, parsed->build,
                                   flstd::Utf8ToWide(parsed->extra),
                                   MainBundleInfo::scmHash().value_or(std::string()));
}

}  // namespace flmachelpers
