#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Shared/SharedIpcInHolder.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// The desktop application with its hooks callable from tests; the helper start is recorded instead of run.
class TestDesktopApplication : public flapplication::FLDesktopApplicationOSX {
public:
    TestDesktopApplication(CallLog& log, const flversion::BuildVersion& version,
                           std::optional<std::string> id)
        : FLDesktopApplicationOSX(version, std::move(id), std::nullopt), m_log(log) {}

    using FLApplication::m_auditLogActivation;
    using FLApplication::m_auditLogAuthentication;
    using FLApplication::m_auditLogController;
    using FLApplication::m_backendRoot;
    using FLApplication::m_interProcess;
    using FLApplication::SetConnectedToService;
    using FLDesktopApplication::CreateCreativeBackend;
    using FLDesktopApplication::CreateReservedC;
    using FLDesktopApplication::CreateReservedD;
    using FLDesktopApplication::CreateReservedE;
    using FLDesktopApplication::CreateReservedF;
    using FLDesktopApplication::CreateSessionInvitations;
    using FLDesktopApplication::CreateUIHandlers;
    using FLDesktopApplication::InitializeAuditLog;
    using FLDesktopApplication::InitializeBackendRoot;
    using FLDesktopApplication::InitializeSettingsObserver;
    using FLDesktopApplication::m_launchTime;
    using FLDesktopApplication::m_telemetryAccountObserver;
    using FLDesktopApplication::ReleaseStatistics;
    using FLDesktopApplication::SetAuditLogAccount;
    using FLDesktopApplication::StartServerHandler;
    using FLDesktopApplicationOSX::CreatePartnerlistPersistenceFactory;
    using FLDesktopApplicationOSX::CreateReservedA;
    using FLDesktopApplicationOSX::CreateReservedB;
    using FLDesktopApplicationOSX::CreateSpareObjectB;
    using FLDesktopApplicationOSX::CreateSpareObjectC;
    using FLDesktopApplicationOSX::CreateSpareObjectD;
    using FLDesktopApplicationOSX::CreateSystemPermissionsAccess;
    using FLDesktopApplicationOSX::GetCustomConfigurationId;
    using FLDesktopApplicationOSX::GetStartupExtension;
    using FLDesktopApplicationOSX::InitializeNotificationHandler;
    using FLDesktopApplicationOSX::InitializeStartStatistics;
    using FLDesktopApplicationOSX::SendDisplayInformation;
    using FLDesktopApplicationOSX::ShouldShutDownSessionsFully;

    // Logged, so that a test sees when the search paths are asked for.
    std::vector<std::wstring> GetCustomConfigurationPaths() override {
        m_log.Add("GetCustomConfigurationPaths");
        return FLDesktopApplicationOSX::GetCustomConfigurationPaths();
    }

    std::vector<flmachelpers::HelperArguments> helperLaunches;
    // What CreateBackendRoot answers; while empty the production builder runs.
    std::function<std::shared_ptr<flmodellocator::IBackendRoot>()> backendRootMaker;

protected:
    std::shared_ptr<flmodellocator::IBackendRoot> CreateBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
        std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
        std::shared_ptr<void> partnerlistPersistenceFactory) override {
        m_log.Add("CreateBackendRoot");
        if (backendRootMaker) return backendRootMaker();
        return FLDesktopApplication::CreateBackendRoot(
            std::move(dispatcher), std::move(chatConnector), std::move(invitationReceiver),
            std::move(invitationSender), std::move(partnerlistPersistenceFactory));
    }
    void LaunchHelper(const flmachelpers::HelperArguments& arguments) override {
        m_log.Add("LaunchHelper");
        helperLaunches.push_back(arguments);
    }

private:
    CallLog& m_log;
};

// A clean process around one desktop application object of edition 10. SetUp installs `ipc`, a recording
// IPC object of type Ipc, as the process-wide one; MakeApp hands it to the application too. A test of the
// wake-up commands installs the user-interface IPC object of the shared layer in its place
// (InstallSharedIpc), since only that one sends them. TearDown releases the application first, then the
// IPC objects, then what ResetProcessObjects resets (the process-wide objects the test's own calls made),
// and last the launch time.
template <typename Ipc>
class DesktopApplicationFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flversion::SetEditionId(10);
        ipc = std::make_shared<Ipc>(log);
        flinterprocessbase::InterProcessHolder::Set(std::static_pointer_cast<RecordingInterProcessGUI>(ipc));
    }
    void TearDown() override {
        app.reset();
        sharedIpc.reset();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        ResetProcessObjects();
        flapplication::LaunchTimestamp = 0;
        CoreRuntime::TearDown();
    }
    virtual void ResetProcessObjects() {}

    TestDesktopApplication& MakeApp(std::optional<std::string> id = std::nullopt) {
        app = std::make_unique<TestDesktopApplication>(log, Version, std::move(id));
        app->m_interProcess = ipc;
        return *app;
    }

    // The version every application of these tests runs as.
    static inline const flversion::BuildVersion Version = flversion::BuildVersion(15, 7, 3, L"", "");

    // The process-wide IPC object becomes `sharedIpc` (the application keeps `ipc`).
    SharedIpcInHolder& InstallSharedIpc() {
        sharedIpc.reset();
        sharedIpc = std::make_unique<SharedIpcInHolder>(Version);
        return *sharedIpc;
    }

    // The (id, value) of each wake-up command `sharedIpc` sent so far.
    std::vector<std::pair<uint32_t, uint8_t>> Wakeups() const {
        std::vector<std::pair<uint32_t, uint8_t>> wakeups;
        for (const auto& command : sharedIpc->Wakeups())
            wakeups.emplace_back(command.GetParamUInt32(1).second, command.GetParamUInt8(4).second);
        return wakeups;
    }

    // A failed connection of a participant's client: the first attempt failed, the helper was started once
    // to load the daemon (and nothing else), and the second attempt failed too.
    void ExpectTheHelperStartedOnceBetweenTwoFailedConnections() const {
        EXPECT_THAT(
            log.Entries(),
            ::testing::ElementsAre("ipc.SetConnectParameter:10", "ipc.Connect:0:true:true:0", "LaunchHelper",
                                   "ipc.SetConnectParameter:20", "ipc.Connect:0:true:true:0"));
        ASSERT_EQ(app->helperLaunches.size(), 1u);
        const flmachelpers::HelperArguments& arguments = app->helperLaunches[0];
        EXPECT_TRUE(arguments.loadDaemon);
        EXPECT_FALSE(arguments.updateLaunchPropertyLists);
        EXPECT_FALSE(arguments.launchPropertyListValue);
        EXPECT_FALSE(arguments.deleteOverrides);
        EXPECT_FALSE(arguments.host);
    }

    CallLog log;
    std::shared_ptr<Ipc> ipc;
    std::unique_ptr<SharedIpcInHolder> sharedIpc;
    std::unique_ptr<TestDesktopApplication> app;
};

}  // namespace fltest
