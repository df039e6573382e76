#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Application/Core/CallLog.h"
#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"
#include "Core/Session/MeetingSession/IAbstractConnectionFactory.h"
#include "Core/Settings/Shared/IInstantSupportObserver.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"
#include "Core/StatisticsEvents/Usage/ITimeToReadyStatistics.h"

namespace fltest {

// Services the container only passes on: objects whose identity the tests compare.
class PlainConnectionFactory : public flbasesession::IAbstractConnectionFactory {
public:
    void SetBackendRoot(std::shared_ptr<flmodellocator::IBackendRoot>) override {}
    void SetMeetingLoginStateHandler(std::shared_ptr<flapplication::MeetingLoginStateHandler>) override {}
};

class PlainDispatcher : public flclientbase::IDispatcher {
public:
    void Post(Call call) override { call(); }
    void Dispatch(Call call) override { call(); }
    bool IsCurrentThread() override { return true; }
};

class PlainWindowBlacklist : public flwindowblacklist::IWindowBlacklist {
public:
    void BlacklistWindow(uint64_t) override {}
    void UnblacklistWindow(uint64_t, bool) override {}
};

class PlainTimeToReadyStatistics : public flguibackend::ITimeToReadyStatistics {
public:
    std::optional<uint32_t> GetFreshStartTimeToReady() override { return {}; }
    std::optional<uint32_t> GetTimeToReadyAfterConnectionLoss() override { return {}; }
    std::string GetNetworkStateRemark() override { return {}; }
};

class PlainInstantSupportObserver : public flinstantsupport::IInstantSupportObserver {};

class PlainTrayNotificationHandler : public flshared::ITrayNotificationHandler {
public:
    void RegisterForCreateNotifications(CreateSignal&) override {}
    void RegisterForCloseNotifications(CloseSignal&) override {}
};

class PlainBehavioralStatisticsHandler : public flguibackend::IBehavioralStatisticsHandler {
public:
    void SendEventValues(int32_t, bool, const std::string&, const std::string&, const std::string&,
                         uint32_t) override {}
    void SendExperimentEvent(int32_t, bool, const std::string&, const std::string&, const std::string&,
                             uint32_t, const std::string&, uint32_t) override {}
    void SendEvent(const flguibackend::BehavioralStatistics::EventData&) override {}
};

// A desktop application that is never started: the test puts the services the container reads straight
// into its members, and the frontend-dispatcher hook logs "hook:GetFrontendDispatcher".
class ContainerTestApplication : public flapplication::FLDesktopApplicationOSX {
public:
    explicit ContainerTestApplication(CallLog& log)
        : FLDesktopApplicationOSX(flversion::BuildVersion(15, 1, 2, L"", ""), std::nullopt, std::nullopt),
          m_log(log) {}

    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher;

    using FLApplication::m_connectionFactory;
    using FLApplication::m_creativeBackend;
    using FLApplication::m_sessionManager;
    using FLApplication::m_trayNotificationHandler;
    using FLApplication::m_windowBlacklist;
    using FLDesktopApplication::m_accountPictureCache;
    using FLDesktopApplication::m_timeToReadyStatistics;
    using FLDesktopApplicationOSX::m_instantSupportObserver;

protected:
    std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() override {
        m_log.Add("hook:GetFrontendDispatcher");
        return frontendDispatcher;
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
