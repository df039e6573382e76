#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"

#include <utility>

#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/IBackendRoot.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Session/MeetingSession/CMeetingScheduler.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

namespace flapplication {

std::shared_ptr<FLDependenciesCommonCoreBriskel> FLDependenciesCommonCoreBriskel::initWithCoreApplication(
    flstd::nn<DesktopApplicationPtr> coreApplication) {
    // Filled in this order; the first required service that is missing ends the construction, so nothing
    // after it is asked for.
    Members members;
    members.desktopApplication = coreApplication.as_nullable();
    FLDesktopApplicationOSX& application = *coreApplication;

    members.backendRoot = flmodellocator::GetBackendRoot();
    if (!members.backendRoot) return {};
    members.account = members.backendRoot->GetAccount();
    if (!members.account) return {};
    members.accountPictureCache = application.GetAccountPictureCache();
    if (!members.accountPictureCache) return {};
    members.connectionFactory = application.GetConnectionFactory();
    if (!members.connectionFactory) return {};
    members.creativeBackend = application.GetCreativeBackend();
    if (!members.creativeBackend) return {};
    members.frontendDispatcher = application.GetFrontendDispatcher();
    if (!members.frontendDispatcher) return {};
    members.ipc = flinterprocessbase::InterProcessHolder::Get();
    if (!members.ipc) return {};
    members.meetingScheduler = flmeetingsession::CMeetingScheduler::GetInstance();
    if (!members.meetingScheduler) return {};
    members.sessionHistoryManager = GetSessionHistoryManager();
    if (!members.sessionHistoryManager) return {};
    members.sessionManager = application.GetSessionManager();
    if (!members.sessionManager) return {};
    members.settings = flshared::SettingsHolder::Get();
    if (!members.settings) return {};
    members.windowBlacklist = application.GetWindowBlacklist();
    if (!members.windowBlacklist) return {};
    // Not required: the getter throws when it is missing.
    members.statisticsHandler = members.backendRoot->GetBehavioralStatisticsHandler();

    return std::shared_ptr<FLDependenciesCommonCoreBriskel>(
        new FLDependenciesCommonCoreBriskel(std::move(members)));
}

FLDependenciesCommonCoreBriskel::FLDependenciesCommonCoreBriskel(Members members)
    : m_members(std::move(members)) {}

FLDependenciesCommonCoreBriskel::~FLDependenciesCommonCoreBriskel() = default;

flstd::nn<std::shared_ptr<flbasesession::IAbstractConnectionFactory>>
FLDependenciesCommonCoreBriskel::connectionFactory() const {
    return flstd::nn_checked(m_members.connectionFactory);
}

flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> FLDependenciesCommonCoreBriskel::frontendDispatcher()
    const {
    return flstd::nn_checked(m_members.frontendDispatcher);
}

flstd::nn<std::shared_ptr<flaccount::IAccount>> FLDependenciesCommonCoreBriskel::account() const {
    return flstd::nn_checked(m_members.account);
}

flstd::nn<std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>>
FLDependenciesCommonCoreBriskel::accountPictureCache() const {
    return flstd::nn_checked(m_members.accountPictureCache);
}

flstd::nn<std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>>
FLDependenciesCommonCoreBriskel::statisticsHandler() const {
    return flstd::nn_checked(m_members.statisticsHandler);
}

flstd::nn<std::shared_ptr<flcreativesystem::ICreativeBackend>>
FLDependenciesCommonCoreBriskel::creativeBackend() const {
    return flstd::nn_checked(m_members.creativeBackend);
}

flstd::nn<std::shared_ptr<flsettings::ISettings>> FLDependenciesCommonCoreBriskel::settings() const {
    return flstd::nn_checked(m_members.settings);
}

flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> FLDependenciesCommonCoreBriskel::ipc()
    const {
    return flstd::nn_checked(m_members.ipc);
}

flstd::nn<std::shared_ptr<flmeetingsession::CMeetingScheduler>>
FLDependenciesCommonCoreBriskel::meetingScheduler() const {
    return flstd::nn_checked(m_members.meetingScheduler);
}

flstd::nn<std::shared_ptr<flmodellocator::IBackendRoot>> FLDependenciesCommonCoreBriskel::backendRoot()
    const {
    return flstd::nn_checked(m_members.backendRoot);
}

flstd::nn<std::shared_ptr<AppSessionManager>> FLDependenciesCommonCoreBriskel::sessionManager() const {
    return flstd::nn_checked(m_members.sessionManager);
}

flstd::nn<std::shared_ptr<flshared::ISessionHistoryManager>>
FLDependenciesCommonCoreBriskel::sessionHistoryManager() const {
    return flstd::nn_checked(m_members.sessionHistoryManager);
}

flstd::nn<std::shared_ptr<flwindowblacklist::IWindowBlacklist>>
FLDependenciesCommonCoreBriskel::windowBlacklist() const {
    return flstd::nn_checked(m_members.windowBlacklist);
}

std::shared_ptr<flguibackend::ITimeToReadyStatistics> FLDependenciesCommonCoreBriskel::timeToReadyStatistics()
    const {
    if (!m_members.desktopApplication) return {};
    return m_members.desktopApplication->GetTimeToReadyStatistics();
}

std::shared_ptr<flsettings::ISettings> FLDependenciesCommonCoreBriskel::machineSettings() const {
    return flnetwork::GetMachineSettings();
}

std::weak_ptr<flinstantsupport::IInstantSupportObserver>
FLDependenciesCommonCoreBriskel::instantSupportObserver() const {
    if (!m_members.desktopApplication) return {};
    return m_members.desktopApplication->GetInstantSupportObserver();
}

std::weak_ptr<flshared::ITrayNotificationHandler> FLDependenciesCommonCoreBriskel::notificationHandler()
    const {
    if (!m_members.desktopApplication) return {};
    return m_members.desktopApplication->GetTrayNotificationHandler();
}

}  // namespace flapplication
