#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/AccountPictures/AccountPictureDownload.h"
#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/GUIState/IDLabelContent.h"
#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/Permissions/FLGrabbingImpl.h"
#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "ApplicationObjectsFakes.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"
#include "Core/UIModels/Makers/IBlockRemoteInputUIModelFactory.h"
#include "Core/UIModels/Makers/IProxyDialogUIModelFactory.h"
#include "Platform/AppKit/FLAccountPictureLoaderFactoryImpl.h"
#include "Platform/AppKit/FLBlockRemoteInputViewModelFactoryImpl.h"
#include "Platform/AppKit/FLFeedbackViewModelFactoryImpl.h"
#include "Platform/AppKit/FLFeedbackWindowControllerFactoryImpl.h"
#include "Platform/AppKit/FLMessageBoxFactoryImpl.h"
#include "Platform/AppKit/FLMessageBoxViewModelFactoryImpl.h"
#include "Platform/AppKit/FLProxySettingsViewModelFactoryImpl.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"

namespace {

using flapplication::FLApplicationObjectsBriskel;
using ::testing::ElementsAre;

class NoWindows : public flwindowblacklist::IWindowBlacklist {
public:
    void BlacklistWindow(uint64_t) override {}
    void UnblacklistWindow(uint64_t, bool) override {}
};

class BlockRemoteInputFactory : public fluimodels::IBlockRemoteInputUIModelFactory {};
class ProxyDialogFactory : public fluimodels::IProxyDialogUIModelFactory {};

// A container filled directly with the services the application objects read.
class TestContainer : public flapplication::FLDependenciesCommonCoreBriskel {
public:
    using Members = FLDependenciesCommonCoreBriskel::Members;
    explicit TestContainer(Members members) : FLDependenciesCommonCoreBriskel(std::move(members)) {}
};

class FLApplicationObjectsBriskelTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::Paths::SetHomeLookupForTests([](uid_t) { return std::optional<std::string>("/home/u"); });
        fltest::RecordingGUIStateManager::Install(log, gui);
        fltest::RecordingUISessionManager::Install(log, uiSessions);
        fluimodels::SetBlockRemoteInputUIModelFactoryCreator([this](auto ipc) {
            log.Add(std::string("blockRemoteInput.Create:") + (ipc == members.ipc ? "ipc" : "other"));
            return blockRemoteInput;
        });
        fluimodels::SetProxyDialogUIModelFactoryCreator([this](auto settingsArg, auto ipc) {
            log.Add(std::string("proxyDialog.Create:") +
                    (settingsArg == members.settings ? "settings" : "other") + "," +
                    (ipc == members.ipc ? "ipc" : "other"));
            return proxyDialog;
        });
        members.windowBlacklist = std::make_shared<NoWindows>();
        members.ipc = std::make_shared<fltest::RecordingInterProcessGUI>(log);
        members.settings = std::make_shared<flhelper::Settings>(L"AppObjectsTestSettings", 0,
                                                                flhelper::Settings::ConverterList{});
        members.backendRoot = std::make_shared<fltest::FakeBackendRoot>();
        members.accountPictureCache = cache;
        members.sessionManager = std::make_shared<fltest::RecordingSessionManager>(log);
    }
    void TearDown() override {
        flgui::GUIStateManager::SetCreator({});
        flapplication::FLUISessionManager::SetCreator({});
        fluimodels::SetBlockRemoteInputUIModelFactoryCreator({});
        fluimodels::SetProxyDialogUIModelFactoryCreator({});
        flplatform::FLMessageBoxFactoryImpl::SetSharedInstance(nullptr);
        flgui::MessageBoxHandlerHolder::ResetForTests();
        flplatform::Paths::SetHomeLookupForTests({});
        CoreRuntime::TearDown();
    }

    std::shared_ptr<FLApplicationObjectsBriskel> Create() {
        return FLApplicationObjectsBriskel::initWithDependencies(TestContainer(members));
    }

    fltest::CallLog log;
    std::shared_ptr<fltest::RecordingGUIStateManager> gui;
    std::shared_ptr<fltest::RecordingUISessionManager> uiSessions;
    std::shared_ptr<fltest::FolderKeepingAccountPictureCache> cache =
        std::make_shared<fltest::FolderKeepingAccountPictureCache>(log);
    std::shared_ptr<BlockRemoteInputFactory> blockRemoteInput = std::make_shared<BlockRemoteInputFactory>();
    std::shared_ptr<ProxyDialogFactory> proxyDialog = std::make_shared<ProxyDialogFactory>();
    TestContainer::Members members;
};

TEST_F(FLApplicationObjectsBriskelTest, CreationRunsInOrderAndStartsTheThreeStates) {
    const auto objects = Create();
    EXPECT_THAT(log.Entries(),
                ElementsAre("blockRemoteInput.Create:ipc", "proxyDialog.Create:settings,ipc",
                            "cache.SetCachePath:/home/u/Library/Caches/AccountPictureCache",
                            "uisession.initWithSessionManager", "gui.Create", "gui.AddState:IDLabelContent",
                            "gui.AddState:MeetingConnectionState", "gui.AddState:CConnectingState",
                            "gui.InitializeStates", "gui.Start:IDLabelContent",
                            "gui.Start:MeetingConnectionState", "gui.Start:CConnectingState"));

    // Each object was made from the container's services and the objects made before it.
    EXPECT_EQ(gui, objects->guiStateManager());
    EXPECT_EQ(members.ipc, gui->Ipc());
    const auto idLabel = std::dynamic_pointer_cast<flgui::IDLabelContent>(gui->States().at(0));
    ASSERT_TRUE(idLabel);
    EXPECT_EQ(members.settings, idLabel->Settings());
    EXPECT_EQ(uiSessions, objects->flUISessionManager());
    EXPECT_EQ(members.sessionManager, uiSessions->sessionManager());
    EXPECT_EQ(members.windowBlacklist, objects->grabbingConfiguration()->windowBlacklist());
    EXPECT_EQ(blockRemoteInput, objects->blockRemoteInputViewModelFactory()->uiModelFactory());
    EXPECT_EQ(proxyDialog, objects->proxySettingsViewModelFactory()->uiModelFactory());
    const auto& feedback = objects->feedbackWindowControllerFactory();
    EXPECT_EQ(objects->grabbingConfiguration(), feedback->grabbingConfiguration());
    ASSERT_TRUE(feedback->viewModelFactory());
    EXPECT_EQ(members.settings, feedback->viewModelFactory()->settings());
    EXPECT_EQ(members.backendRoot, feedback->viewModelFactory()->backendRoot());
    ASSERT_TRUE(objects->accountPictureLoaderFactory()->accountPictureDownload());
    const auto& boxes = objects->messageBoxFactory();
    EXPECT_EQ(objects->accountPictureLoaderFactory(), boxes->accountPictureLoaderFactory());
    EXPECT_EQ(objects->blockRemoteInputViewModelFactory(), boxes->blockRemoteInputViewModelFactory());
    EXPECT_EQ(members.backendRoot, boxes->messageBoxViewModelFactory()->backendRoot());
    EXPECT_TRUE(objects->dockTileFacade() && objects->sharedCamera() && objects->appleEventQuitHandler() &&
                objects->preferencesMediator() && objects->processActivityManager());

    EXPECT_EQ(boxes, flplatform::FLMessageBoxFactoryImpl::SharedInstance());
    objects->teardown();
    EXPECT_FALSE(flplatform::FLMessageBoxFactoryImpl::SharedInstance());
}

TEST_F(FLApplicationObjectsBriskelTest, TeardownWithOrWithoutAMessageBoxHandler) {
    for (const bool withHandler : {true, false}) {
        SCOPED_TRACE(withHandler);
        const auto handler = withHandler ? std::make_shared<flgui::CFLMessageBoxHandlerGUI>() : nullptr;
        flgui::MessageBoxHandlerHolder::Set(handler);
        const auto objects = Create();
        fltest::RecordingGUIStateManager& states = *gui;
        auto quitRequests = std::vector<uint32_t>();
        objects->appleEventQuitHandler()->registerQuitApplicationEventHandler(
            [&quitRequests](uint32_t reason) { quitRequests.push_back(reason); });
        log.Clear();

        objects->teardown();
        EXPECT_FALSE(flplatform::FLMessageBoxFactoryImpl::SharedInstance());
        EXPECT_THAT(log.Entries(), ElementsAre("gui.Shutdown", "uisession.leaveAllClientSessions",
                                               "uisession.leaveAllServerSessions"));
        EXPECT_TRUE(states.States().empty());
        // The quit-request handler is no longer installed.
        EXPECT_FALSE(flapplication::FLAppleEventQuitHandler::DeliverQuitRequest(1));
        EXPECT_TRUE(quitRequests.empty());
        // The members stay until the object goes.
        EXPECT_TRUE(objects->messageBoxFactory() && objects->guiStateManager());
        flgui::MessageBoxHandlerHolder::Set(nullptr);
    }
}

TEST_F(FLApplicationObjectsBriskelTest, AMissingServiceThrowsFromTheContainer) {
    members.windowBlacklist.reset();
    EXPECT_THROW(
        {
            try {
                Create();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ("nn_checked nullable is null", error.what());
                throw;
            }
        },
        std::logic_error);
}

}  // namespace
