#include "Application/Bootstrap/FLApplicationCommonCoreBriskel.h"

#include <utility>

#include "Application/Bootstrap/RunCore.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Helper/Version/FLVersionParser.h"
#include "Core/Management/MacHelpers/MainBundleInfo.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"

namespace flapplication {

std::shared_ptr<FLApplicationCommonCoreBriskel> FLApplicationCommonCoreBriskel::initWithCustomConfigurationId(
    const std::optional<std::wstring>& customConfigurationId) {
    // Threads need no announcement here before the core starts its own (there is no single-threaded mode
    // to leave), so the bridge goes straight to the version.
    const flversion::BuildVersion version = MakeBuildVersion(
        flmachelpers::MainBundleInfo::shortVersionString(), flmachelpers::MainBundleInfo::scmHash());
    std::optional<std::string> configurationId;
    if (customConfigurationId) configurationId = flstd::WideToUtf8(*customConfigurationId);
    auto application =
        std::make_shared<FLDesktopApplicationOSX>(version, std::move(configurationId), std::nullopt);
    return std::shared_ptr<FLApplicationCommonCoreBriskel>(
        new FLApplicationCommonCoreBriskel(std::move(application)));
}

flversion::BuildVersion FLApplicationCommonCoreBriskel::MakeBuildVersion(
    const std::string& versionText, const std::optional<std::string>& scmHash) {
    const auto parsed = flversion::FLVersionParser::parseVersion(versionText);
    if (!parsed) return flversion::BuildVersion();
    return flversion::BuildVersion(parsed->major, parsed->minor, parsed->build,
                                   flstd::Utf8ToWide(parsed->extra), scmHash.value_or(std::string()));
}

FLApplicationCommonCoreBriskel::FLApplicationCommonCoreBriskel(
    std::shared_ptr<FLDesktopApplicationOSX> desktopApplication)
    : m_desktopApplication(std::move(desktopApplication)) {}

FLApplicationCommonCoreBriskel::~FLApplicationCommonCoreBriskel() = default;

std::shared_ptr<FLDependenciesCommonCoreBriskel> FLApplicationCommonCoreBriskel::runCore() {
    const auto application = flstd::nn_checked(desktopApplication());
    if (!RunCore(*application)) return {};

    auto container = FLDependenciesCommonCoreBriskel::initWithCoreApplication(application);

    // Without a container the resolvers get empty settings; the caller still learns of the failure below.
    const auto defaults = flsettings::flUserDefaults();
    defaults->addSettingsResolver(flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(
        container ? container->settingsInternal() : nullptr));
    defaults->addSettingsResolver(flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(
        container ? container->machineSettings() : nullptr));
    defaults->registerSettingsObservers();

    application->AfterCoreStarted();
    return container;
}

void FLApplicationCommonCoreBriskel::shutdownCore() {
    flsettings::resetFLUserDefaults();
    if (const auto application = desktopApplication()) ShutdownCoreOnce(*application);
}

}  // namespace flapplication
