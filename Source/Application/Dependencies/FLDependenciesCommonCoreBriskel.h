#pragma once

#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flbasesession {
class IAbstractConnectionFactory;
}
namespace flclientbase {
class IDispatcher;
}
namespace flaccount {
class IAccount;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
class ITimeToReadyStatistics;
namespace AccountPictureCache {
class IAccountPictureCache;
}
}  // namespace flguibackend
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flmeetingsession {
class CMeetingScheduler;
}
namespace flmodellocator {
class IBackendRoot;
}
namespace flshared {
class ISessionHistoryManager;
class ITrayNotificationHandler;
}  // namespace flshared
namespace flwindowblacklist {
class IWindowBlacklist;
}
namespace flinstantsupport {
class IInstantSupportObserver;
}

namespace flapplication {

class AppSessionManager;
class FLDesktopApplicationOSX;

// Hands the core's long-lived services to the user-interface side. Made once, on the main thread, right after
// the core has started: it fetches the services in a fixed order and keeps them; afterwards it never changes.
// The not-null getters throw std::logic_error("nn_checked nullable is null") for an empty member; the
// ...Internal getters hand out the stored pointer as it is. Takes no lock: it is complete before anyone sees
// it.
class FLDependenciesCommonCoreBriskel {
public:
    using DesktopApplicationPtr = std::shared_ptr<FLDesktopApplicationOSX>;

    // Fetches the services from the core application object; empty when a required one is missing (every
    // service but the statistics handler is required). Nothing is logged.
    static std::shared_ptr<FLDependenciesCommonCoreBriskel> initWithCoreApplication(
        flstd::nn<DesktopApplicationPtr> coreApplication);

    FLDependenciesCommonCoreBriskel(const FLDependenciesCommonCoreBriskel&) = delete;
    FLDependenciesCommonCoreBriskel& operator=(const FLDependenciesCommonCoreBriskel&) = delete;
    virtual ~FLDependenciesCommonCoreBriskel();

    flstd::nn<std::shared_ptr<flbasesession::IAbstractConnectionFactory>> connectionFactory() const;
    flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> frontendDispatcher() const;
    flstd::nn<std::shared_ptr<flaccount::IAccount>> account() const;
    flstd::nn<std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>> accountPictureCache()
        const;
    flstd::nn<std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>> statisticsHandler() const;
    flstd::nn<std::shared_ptr<flcreativesystem::ICreativeBackend>> creativeBackend() const;
    flstd::nn<std::shared_ptr<flsettings::ISettings>> settings() const;
    flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> ipc() const;
    flstd::nn<std::shared_ptr<flmeetingsession::CMeetingScheduler>> meetingScheduler() const;
    flstd::nn<std::shared_ptr<flmodellocator::IBackendRoot>> backendRoot() const;
    flstd::nn<std::shared_ptr<AppSessionManager>> sessionManager() const;
    flstd::nn<std::shared_ptr<flshared::ISessionHistoryManager>> sessionHistoryManager() const;
    flstd::nn<std::shared_ptr<flwindowblacklist::IWindowBlacklist>> windowBlacklist() const;

    DesktopApplicationPtr desktopApplication() const { return m_members.desktopApplication; }
    std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactoryInternal() const {
        return m_members.connectionFactory;
    }
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcherInternal() const {
        return m_members.frontendDispatcher;
    }
    std::shared_ptr<flaccount::IAccount> accountInternal() const { return m_members.account; }
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCacheInternal()
        const {
        return m_members.accountPictureCache;
    }
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandlerInternal() const {
        return m_members.statisticsHandler;
    }
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackendInternal() const {
        return m_members.creativeBackend;
    }
    std::shared_ptr<flsettings::ISettings> settingsInternal() const { return m_members.settings; }
    std::shared_ptr<flinterprocessbase::IInterProcessBase> ipcInternal() const { return m_members.ipc; }
    std::shared_ptr<flmeetingsession::CMeetingScheduler> meetingSchedulerInternal() const {
        return m_members.meetingScheduler;
    }
    std::shared_ptr<flmodellocator::IBackendRoot> backendRootInternal() const {
        return m_members.backendRoot;
    }
    std::shared_ptr<AppSessionManager> sessionManagerInternal() const { return m_members.sessionManager; }
    std::shared_ptr<flshared::ISessionHistoryManager> sessionHistoryManagerInternal() const {
        return m_members.sessionHistoryManager;
    }
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklistInternal() const {
        return m_members.windowBlacklist;
    }

    // Asked anew at every call (not stored). Each is empty when the container has no core application object.
    virtual std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics() const;
    // A copy of the process-wide machine settings at the moment of the call; empty while none is installed.
    virtual std::shared_ptr<flsettings::ISettings> machineSettings() const;
    virtual std::weak_ptr<flinstantsupport::IInstantSupportObserver> instantSupportObserver() const;
    virtual std::weak_ptr<flshared::ITrayNotificationHandler> notificationHandler() const;

protected:
    // The stored services, in declaration order.
    struct Members {
        DesktopApplicationPtr desktopApplication;
        std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory;
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher;
        std::shared_ptr<flaccount::IAccount> account;
        std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCache;
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler;
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend;
        std::shared_ptr<flsettings::ISettings> settings;
        std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc;
        std::shared_ptr<flmeetingsession::CMeetingScheduler> meetingScheduler;
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot;
        std::shared_ptr<AppSessionManager> sessionManager;
        std::shared_ptr<flshared::ISessionHistoryManager> sessionHistoryManager;
        std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist;
    };

    // For test containers that are filled directly (the members are taken as they are, none is required).
    explicit FLDependenciesCommonCoreBriskel(Members members);

private:
    Members m_members;
};

}  // namespace flapplication
