#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"

#include <utility>

#include "Application/AccountPictures/AccountPictureDownload.h"
#include "Application/ApplicationObjects/FLAccountPictureCacheInitialization.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/GUIState/CConnectingState.h"
#include "Application/GUIState/GUIStateManager.h"
#include "Application/GUIState/IDLabelContent.h"
#include "Application/GUIState/MeetingConnectionState.h"
#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/Permissions/FLGrabbingImpl.h"
#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "Application/PlatformServices/FLProcessActivityManager.h"
#include "Core/Session/MeetingSession/AppSessionManager.h"
#include "Core/Session/MeetingSession/FLUISessionManager.h"
#include "Core/Session/SessionManagement/ISessionManager.h"
#include "Core/UIModels/Makers/IBlockRemoteInputUIModelFactory.h"
#include "Core/UIModels/Makers/IProxyDialogUIModelFactory.h"
#include "MultiMedia/Video/FLSharedCamera.h"
#include "Platform/AppKit/FLAccountPictureLoaderFactoryImpl.h"
#include "Platform/AppKit/FLBlockRemoteInputViewModelFactoryImpl.h"
#include "Platform/AppKit/FLDockTileFacadeImpl.h"
#include "Platform/AppKit/FLFeedbackViewModelFactoryImpl.h"
#include "Platform/AppKit/FLFeedbackWindowControllerFactoryImpl.h"
#include "Platform/AppKit/FLMessageBoxFactoryImpl.h"
#include "Platform/AppKit/FLMessageBoxViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencesMediatorImpl.h"
#include "Platform/AppKit/FLProxySettingsViewModelFactoryImpl.h"

namespace flapplication {

namespace {

// The session announcements the process-activity manager follows come from the core session manager. The
// application's session manager does not offer them yet; until it does, the manager is given a source that
// announces no session (idle sleep is then never delayed).
class NoSessionAnnouncements : public flsessionmanagement::ISessionManager {
public:
    flstd::SignalConnection ConnectIncomingSessionAdded(IncomingHandler) override { return {}; }
    flstd::SignalConnection ConnectIncomingSessionRemoved(IncomingHandler) override { return {}; }
    flstd::SignalConnection ConnectOutgoingSessionRemoved(OutgoingHandler) override { return {}; }
    flstd::SignalConnection ConnectOutgoingSessionAdded(OutgoingHandler) override { return {}; }
    flstd::SignalConnection ConnectOutgoingSwitchedToIncoming(OutgoingToIncomingHandler) override {
        return {};
    }
    flstd::SignalConnection ConnectIncomingSwitchedToOutgoing(IncomingToOutgoingHandler) override {
        return {};
    }
};

flstd::nn<std::shared_ptr<flsessionmanagement::ISessionManager>> SessionAnnouncements(
    const std::shared_ptr<AppSessionManager>& sessionManager) {
    if (auto announcing = std::dynamic_pointer_cast<flsessionmanagement::ISessionManager>(sessionManager)) {
        return flstd::nn<std::shared_ptr<flsessionmanagement::ISessionManager>>(std::move(announcing));
    }
    return flstd::nn<std::shared_ptr<flsessionmanagement::ISessionManager>>(
        std::make_shared<NoSessionAnnouncements>());
}

}  // namespace

FLApplicationObjectsBriskel::FLApplicationObjectsBriskel() = default;

FLApplicationObjectsBriskel::~FLApplicationObjectsBriskel() = default;

std::shared_ptr<FLApplicationObjectsBriskel> FLApplicationObjectsBriskel::initWithDependencies(
    const FLDependenciesCommonCoreBriskel& dependencies) {
    const auto& d = dependencies;
    auto objects = std::make_shared<FLApplicationObjectsBriskel>();
    auto& o = *objects;

    o.m_dockTileFacade = flplatform::FLDockTileFacadeImpl::init();
    o.m_sharedCamera = flmultimedia::FLSharedCamera::init();
    o.m_grabbingConfiguration = FLGrabbingImpl::initWithWindowBlacklist(d.windowBlacklist());
    o.m_blockRemoteInputViewModelFactory =
        flplatform::FLBlockRemoteInputViewModelFactoryImpl::initWithUIModelFactory(
            fluimodels::CreateBlockRemoteInputUIModelFactory(d.ipc()));

    // The feedback view-model factory is held only by the window-controller factory.
    auto feedbackViewModelFactory =
        flplatform::FLFeedbackViewModelFactoryImpl::initWithSettings(d.settings(), d.backendRoot());
    o.m_feedbackWindowControllerFactory =
        flplatform::FLFeedbackWindowControllerFactoryImpl::initWithViewModelFactory(
            std::move(feedbackViewModelFactory), o.m_grabbingConfiguration);

    o.m_proxySettingsViewModelFactory =
        flplatform::FLProxySettingsViewModelFactoryImpl::initWithUIModelFactory(
            fluimodels::CreateProxyDialogUIModelFactory(d.settings(), d.ipc()));

    FLAccountPictureCacheInitialization::initializeCachePath(d.accountPictureCache());
    o.m_accountPictureLoaderFactory =
        flplatform::FLAccountPictureLoaderFactoryImpl::initWithAccountPictureDownload(
            AccountPictureDownload::InitWithCache(d.accountPictureCache()));

    auto messageBoxViewModelFactory =
        flplatform::FLMessageBoxViewModelFactoryImpl::initWithBackendRoot(d.backendRoot());
    o.m_messageBoxFactory = flplatform::FLMessageBoxFactoryImpl::initWithAccountPictureLoaderFactory(
        o.m_accountPictureLoaderFactory, o.m_blockRemoteInputViewModelFactory,
        std::move(messageBoxViewModelFactory));
    flplatform::FLMessageBoxFactoryImpl::SetSharedInstance(o.m_messageBoxFactory);

    const auto sessionManager = d.sessionManager();
    o.m_processActivityManager =
        FLProcessActivityManager::initWithSessionManager(SessionAnnouncements(sessionManager));
    o.m_flUISessionManager = FLUISessionManager::initWithSessionManager(sessionManager);
    o.m_appleEventQuitHandler = std::make_shared<FLAppleEventQuitHandler>();
    o.m_preferencesMediator = flplatform::FLPreferencesMediatorImpl::init();

    o.m_guiStateManager = flgui::GUIStateManager::Create(d.ipc());
    o.m_guiStateManager->AddState(flgui::IDLabelContent::Create(d.settings()));
    o.m_guiStateManager->AddState(std::make_shared<flgui::MeetingConnectionState>());
    o.m_guiStateManager->AddState(std::make_shared<flgui::CConnectingState>());
    o.m_guiStateManager->InitializeStates();
    return objects;
}

void FLApplicationObjectsBriskel::teardown() {
    flplatform::FLMessageBoxFactoryImpl::SetSharedInstance(nullptr);
    if (const auto handler = flgui::MessageBoxHandlerHolder::Get()) handler->ClearMessageBoxes();
    if (m_guiStateManager) m_guiStateManager->Shutdown();
    if (m_flUISessionManager) {
        m_flUISessionManager->leaveAllClientSessions();
        m_flUISessionManager->leaveAllServerSessions();
    }
    if (m_appleEventQuitHandler) m_appleEventQuitHandler->unregisterQuitApplicationEventHandler();
}

const std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl>&
FLApplicationObjectsBriskel::accountPictureLoaderFactory() const {
    return m_accountPictureLoaderFactory;
}
const std::shared_ptr<flplatform::FLDockTileFacadeImpl>& FLApplicationObjectsBriskel::dockTileFacade() const {
    return m_dockTileFacade;
}
const std::shared_ptr<FLAppleEventQuitHandler>& FLApplicationObjectsBriskel::appleEventQuitHandler() const {
    return m_appleEventQuitHandler;
}
const std::shared_ptr<flmultimedia::FLSharedCamera>& FLApplicationObjectsBriskel::sharedCamera() const {
    return m_sharedCamera;
}
const std::shared_ptr<FLUISessionManager>& FLApplicationObjectsBriskel::flUISessionManager() const {
    return m_flUISessionManager;
}
const std::shared_ptr<flplatform::FLBlockRemoteInputViewModelFactoryImpl>&
FLApplicationObjectsBriskel::blockRemoteInputViewModelFactory() const {
    return m_blockRemoteInputViewModelFactory;
}
const std::shared_ptr<flplatform::FLFeedbackWindowControllerFactoryImpl>&
FLApplicationObjectsBriskel::feedbackWindowControllerFactory() const {
    return m_feedbackWindowControllerFactory;
}
const std::shared_ptr<FLGrabbingImpl>& FLApplicationObjectsBriskel::grabbingConfiguration() const {
    return m_grabbingConfiguration;
}
const std::shared_ptr<flplatform::FLMessageBoxFactoryImpl>& FLApplicationObjectsBriskel::messageBoxFactory()
    const {
    return m_messageBoxFactory;
}
const std::shared_ptr<flplatform::FLPreferencesMediatorImpl>&
FLApplicationObjectsBriskel::preferencesMediator() const {
    return m_preferencesMediator;
}
const std::shared_ptr<flplatform::FLProxySettingsViewModelFactoryImpl>&
FLApplicationObjectsBriskel::proxySettingsViewModelFactory() const {
    return m_proxySettingsViewModelFactory;
}
const std::shared_ptr<FLProcessActivityManager>& FLApplicationObjectsBriskel::processActivityManager() const {
    return m_processActivityManager;
}
const std::shared_ptr<flgui::GUIStateManager>& FLApplicationObjectsBriskel::guiStateManager() const {
    return m_guiStateManager;
}

}  // namespace flapplication
