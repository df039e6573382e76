#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Application/Core/CallLog.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/History/ISessionHistoryManager.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"
#include "Core/Backend/CreativeSystem/FakeCreativeBackend.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"
#include "Core/Settings/MockSettings.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"
#include "Core/StatisticsEvents/Usage/ITimeToReadyStatistics.h"

namespace fltest {

// A dispatcher that runs every call at once.
class ImmediateDispatcher : public flclientbase::IDispatcher {
public:
    void Post(Call call) override { call(); }
    void Dispatch(Call call) override { call(); }
    bool IsCurrentThread() override { return true; }
};

class SilentStatisticsHandler : public flguibackend::IBehavioralStatisticsHandler {
public:
    SilentStatisticsHandler() = default;
    void SendEventValues(int32_t, bool, const std::string&, const std::string&, const std::string&,
                         uint32_t) override {}
    void SendExperimentEvent(int32_t, bool, const std::string&, const std::string&, const std::string&,
                             uint32_t, const std::string&, uint32_t) override {}
    void SendEvent(const flguibackend::BehavioralStatistics::EventData&) override {}
};

class SilentTimeToReadyStatistics : public flguibackend::ITimeToReadyStatistics {
public:
    std::optional<uint32_t> GetFreshStartTimeToReady() override { return std::nullopt; }
    std::optional<uint32_t> GetTimeToReadyAfterConnectionLoss() override { return std::nullopt; }
    std::string GetNetworkStateRemark() override { return {}; }
};

class SilentWindowBlacklist : public flwindowblacklist::IWindowBlacklist {
public:
    void BlacklistWindow(uint64_t) override {}
    void UnblacklistWindow(uint64_t, bool) override {}
};

class SilentSessionHistoryManager : public flshared::ISessionHistoryManager {
public:
    void OnSessionEnd(uint32_t, const std::shared_ptr<flshared::CConnectParam>&, eConnectionType) override {}
    void AddOrUpdateSessionInfo(uint32_t, int32_t, bool, int32_t, const std::wstring&, const std::wstring&,
                                const std::wstring&) override {}
    std::optional<flshared::SessionHistoryInfo> GetSessionInfo(uint32_t) const override {
        return std::nullopt;
    }
    void AddRecentFromConnectParam(const std::shared_ptr<flshared::CConnectParam>&) override {}
    void AddRecentOutgoing(const std::shared_ptr<flshared::CConnectParam>&) override {}
    void ToggleSessionMarker(uint32_t, bool) override {}
    void RecordConnectParam(const std::shared_ptr<flshared::CConnectParam>&) override {}
};

class SilentAccountPictureCache : public flguibackend::AccountPictureCache::IAccountPictureCache {
public:
    std::shared_ptr<flguibackend::AccountPictureCache::AccountPicture> GetPicture(
        const std::shared_ptr<flguibackend::AccountPictureCache::AccountPictureRequest>&) override {
        return nullptr;
    }
    flstd::SignalConnection ConnectPictureChanged(PictureChangedCallback) override { return {}; }
    void SetCachePath(const std::string&) override {}
};

// A dependency container filled directly with the services of `TestServices`.
class TestDependencies : public flapplication::FLDependenciesCommonCoreBriskel {
public:
    using Members = FLDependenciesCommonCoreBriskel::Members;

    TestDependencies(Members members, std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReady)
        : FLDependenciesCommonCoreBriskel(std::move(members)), m_timeToReady(std::move(timeToReady)) {}

    std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics() const override {
        return m_timeToReady;
    }

private:
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> m_timeToReady;
};

// One distinct object for each service of the container.
struct TestServices {
    CallLog log;
    std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory =
        std::make_shared<RecordingConnectionFactory>(log);
    std::shared_ptr<flclientbase::IDispatcher> dispatcher = std::make_shared<ImmediateDispatcher>();
    std::shared_ptr<flaccount::IAccount> account = std::make_shared<RecordingAccount>();
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> pictureCache =
        std::make_shared<SilentAccountPictureCache>();
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler =
        std::make_shared<SilentStatisticsHandler>();
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend =
        std::make_shared<FakeCreativeBackend>();
    std::shared_ptr<flsettings::ISettings> settings = std::make_shared<::testing::NiceMock<MockSettings>>();
    std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc = std::make_shared<FakeInterProcess>();
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot = std::make_shared<FakeBackendRoot>();
    std::shared_ptr<flapplication::AppSessionManager> sessionManager =
        std::make_shared<RecordingSessionManager>(log);
    std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory =
        std::make_shared<SilentSessionHistoryManager>();
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist =
        std::make_shared<SilentWindowBlacklist>();
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReady =
        std::make_shared<SilentTimeToReadyStatistics>();

    // The container over these services; `withStatisticsHandler` false leaves that one out.
    std::shared_ptr<TestDependencies> Dependencies(bool withStatisticsHandler = true) const {
        TestDependencies::Members members;
        members.connectionFactory = connectionFactory;
        members.frontendDispatcher = dispatcher;
        members.account = account;
        members.accountPictureCache = pictureCache;
        members.statisticsHandler = withStatisticsHandler ? statisticsHandler : nullptr;
        members.creativeBackend = creativeBackend;
        members.settings = settings;
        members.ipc = ipc;
        members.backendRoot = backendRoot;
        members.sessionManager = sessionManager;
        members.sessionHistoryManager = sessionHistory;
        members.windowBlacklist = windowBlacklist;
        return std::make_shared<TestDependencies>(std::move(members), timeToReady);
    }
};

}  // namespace fltest
