#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Application/Core/CoreFakes.h"
#include "Application/Desktop/DesktopFakes.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Application/PlatformServices/TrayNotificationHandler.h"
#include "Application/Shared/TrayNotificationData.h"
#include "Core/DataTransceiver/SettingsCorrector/RunSettingsCorrector.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {
namespace {

using ::testing::ElementsAre;

class FLDesktopApplicationTest : public DesktopApplicationFixture<RecordingInterProcessGUI> {
protected:
    void ResetProcessObjects() override { flshared::SettingsHolder::ResetForTests(); }
};

TEST_F(FLDesktopApplicationTest, BothConnectionAttemptsFailingStartTheHelperAndGiveUp) {
    LogCapture capture(Home());
    MakeApp();
    EXPECT_FALSE(app->ConnectToService());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHelperStartedOnceBetweenTwoFailedConnections());
    EXPECT_TRUE(capture.Contains(
        300, L"FLDesktopApplicationOSX::ConnectToService: IPC connection failed. Starting Helper..."));
    EXPECT_TRUE(capture.Contains(
        300, L"FLDesktopApplicationOSX::ConnectToService: IPC connection failed. Unloading GUI for UserId " +
                 std::to_wstring(flhelper::GetProcessOwnerUid())));
}

TEST_F(FLDesktopApplicationTest, FirstConnectionSucceedingStartsNoHelper) {
    MakeApp();
    ipc->connectResults = {true};
    EXPECT_TRUE(app->ConnectToService());
    EXPECT_THAT(log.Entries(), ElementsAre("ipc.SetConnectParameter:10", "ipc.Connect:0:true:true:0"));
    EXPECT_TRUE(app->helperLaunches.empty());
}

TEST_F(FLDesktopApplicationTest, SecondConnectionSucceedingAfterTheHelperStart) {
    MakeApp();
    ipc->connectResults = {false, true};
    EXPECT_TRUE(app->ConnectToService());
    EXPECT_EQ(app->helperLaunches.size(), 1u);
}

TEST_F(FLDesktopApplicationTest, NoIpcObjectThrows) {
    MakeApp();
    app->m_interProcess.reset();
    EXPECT_THROW(app->ConnectToService(), std::logic_error);
}

TEST_F(FLDesktopApplicationTest, TrayNotificationsArePostedOnTheMainLoop) {
    MakeApp();
    std::vector<std::string> names;
    std::shared_ptr<void> shown;
    uint32_t closed = 0;
    auto& center = flplatform::NotificationCenter::Default();
    auto showObservation = center.AddObserver("FLLegacyUserNotificationShow", [&](const std::any& object) {
        names.push_back("show");
        shown = std::any_cast<flclientbase::SharedPointerContainer>(object).sharedPointer();
    });
    auto closeObservation = center.AddObserver("FLLegacyUserNotificationClose", [&](const std::any& object) {
        names.push_back("close");
        closed = std::any_cast<uint32_t>(object);
    });

    auto handler = std::dynamic_pointer_cast<flapplication::TrayNotificationHandler>(
        app->InitializeNotificationHandler().lock());
    ASSERT_TRUE(handler);
    flshared::ITrayNotificationHandler::CreateSignal createSignal;
    flshared::ITrayNotificationHandler::CloseSignal closeSignal;
    handler->RegisterForCreateNotifications(createSignal);
    handler->RegisterForCloseNotifications(closeSignal);
    auto data = std::make_shared<flshared::TrayNotificationData>();
    std::thread([&] { createSignal.Emit(data); }).join();
    closeSignal.Emit(7);
    EXPECT_TRUE(names.empty());  // nothing before the main loop runs
    flplatform::MainLoop::Main().RunPending();
    EXPECT_THAT(names, ElementsAre("show", "close"));
    EXPECT_EQ(shown, data);
    EXPECT_EQ(closed, 7u);
}

TEST_F(FLDesktopApplicationTest, AfterCoreStartedSendsTheCoreStartedWakeup) {
    InstallSharedIpc();
    MakeApp();
    app->AfterCoreStarted();
    EXPECT_THAT(Wakeups(), ElementsAre(std::make_pair(83u, uint8_t{0})));
    EXPECT_TRUE(ipc->Sent().empty());
}

TEST_F(FLDesktopApplicationTest, ConfigurationIdTable) {
    MakeApp();
    EXPECT_TRUE(app->GetCustomConfigurationPaths().empty());
    EXPECT_EQ(app->GetCustomConfigurationId(), L"");
    MakeApp("abcdefg");
    EXPECT_EQ(app->GetCustomConfigurationId(), L"abcdefg");
}

TEST_F(FLDesktopApplicationTest, ReservedAndSpareCreatorsGiveNothing) {
    MakeApp();
    EXPECT_FALSE(app->CreateReservedA());
    EXPECT_FALSE(app->CreateReservedB());
    EXPECT_FALSE(app->CreateReservedC());
    EXPECT_FALSE(app->CreateReservedD());
    EXPECT_FALSE(app->CreateReservedE());
    EXPECT_FALSE(app->CreateReservedF());
    EXPECT_FALSE(app->CreateSpareObjectB());
    EXPECT_FALSE(app->CreateSpareObjectC());
    EXPECT_FALSE(app->CreateSpareObjectD());
    EXPECT_FALSE(app->CreateSystemPermissionsAccess());
    EXPECT_FALSE(app->CreatePartnerlistPersistenceFactory());
    EXPECT_FALSE(app->GetStartupExtension());
    const auto invitations = app->CreateSessionInvitations(nullptr, nullptr);
    EXPECT_FALSE(invitations.first);
    EXPECT_FALSE(invitations.second);
    EXPECT_TRUE(app->ShouldShutDownSessionsFully());  // not an agent
}

TEST_F(FLDesktopApplicationTest, LaunchTimeIsCopiedAtConstruction) {
    flapplication::LaunchTimestamp = 1234;
    MakeApp();
    flapplication::LaunchTimestamp = 99;
    EXPECT_EQ(app->m_launchTime, 1234u);
    EXPECT_FALSE(app->GetTimeToReadyStatistics());
}

TEST_F(FLDesktopApplicationTest, CreateUIHandlersWithoutBackendRootThrows) {
    MakeApp();
    EXPECT_THROW(app->CreateUIHandlers(), std::logic_error);
}

struct CorrectionCase {
    int32_t lastRun;
    std::wstring stored;
    std::wstring expected;
    int32_t expectedLastRun;
};

class SettingsCorrectorTest : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(SettingsCorrectorTest, DecodesOnceAndMarksTheRun) {
    const CorrectionCase& c = GetParam();
    namespace PropertyFlag = flsettings::PropertyFlag;
    using flsettings::SettingValue;
    auto settings = std::make_shared<flhelper::Settings>(L"CorrectorTestSettings", 0,
                                                         flhelper::Settings::ConverterList{});
    settings->RegisterProperty(L"LastCorrectorRun", SettingValue(int32_t{0}), PropertyFlag::KindInt32);
    settings->RegisterProperty(L"CustomInvitationText", SettingValue(std::wstring()),
                               PropertyFlag::KindString);
    settings->RegisterProperty(L"CustomInvitationTextP", SettingValue(std::wstring()),
                               PropertyFlag::KindString);
    flsettings::WriteSettingInt(settings, L"LastCorrectorRun", c.lastRun);
    settings->SetValueByLogic(L"CustomInvitationText", SettingValue(c.stored));
    flgui::RunSettingsCorrector(*settings);
    EXPECT_EQ(settings->GetString(L"CustomInvitationText"), c.expected);
    EXPECT_EQ(settings->GetInt(L"LastCorrectorRun"), c.expectedLastRun);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsCorrectorTest,
    ::testing::Values(CorrectionCase{0, L"a%20b", L"a b", 1}, CorrectionCase{1, L"a%20b", L"a%20b", 1},
                      CorrectionCase{0, L"plain", L"plain", 1},
                      CorrectionCase{0, L"%C3%BCber", L"\u00fcber", 1},
                      // A broken escape or bytes that are no UTF-8 leave the user's text as it was.
                      CorrectionCase{0, L"100%", L"100%", 1}, CorrectionCase{0, L"%zz", L"%zz", 1},
                      CorrectionCase{0, L"%FF", L"%FF", 1}));

}  // namespace
}  // namespace fltest
