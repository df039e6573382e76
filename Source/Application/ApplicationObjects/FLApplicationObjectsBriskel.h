#pragma once

#include <memory>

namespace flapplication {
class FLAppleEventQuitHandler;
class FLDependenciesCommonCoreBriskel;
class FLGrabbingImpl;
class FLProcessActivityManager;
class FLUISessionManager;
}  // namespace flapplication

namespace flgui {
class GUIStateManager;
}  // namespace flgui

namespace flmultimedia {
class FLSharedCamera;
}  // namespace flmultimedia

namespace flplatform {
class FLAccountPictureLoaderFactoryImpl;
class FLBlockRemoteInputViewModelFactoryImpl;
class FLDockTileFacadeImpl;
class FLFeedbackWindowControllerFactoryImpl;
class FLMessageBoxFactoryImpl;
class FLPreferencesMediatorImpl;
class FLProxySettingsViewModelFactoryImpl;
}  // namespace flplatform

namespace flapplication {

// The application-wide objects of the user-interface side: the factories and services every window and
// every meeting window needs. Made once at start from the dependency container, before the UI session
// factories and the main user interface, which read it; torn down first at shutdown, before the core.
// Main thread.
class FLApplicationObjectsBriskel {
public:
    // Creates every object in its fixed order, publishes the message-box factory process-wide and starts
    // the GUI state manager with its three states. A service missing from the container throws
    // std::logic_error("nn_checked nullable is null") from the container's getter.
    static std::shared_ptr<FLApplicationObjectsBriskel> initWithDependencies(
        const FLDependenciesCommonCoreBriskel& dependencies);

    FLApplicationObjectsBriskel();
    ~FLApplicationObjectsBriskel();

    FLApplicationObjectsBriskel(const FLApplicationObjectsBriskel&) = delete;
    FLApplicationObjectsBriskel& operator=(const FLApplicationObjectsBriskel&) = delete;

    // Clears the process-wide message-box factory, forgets the open message boxes of the process-wide
    // message-box handler (when there is one), shuts the GUI state manager down, leaves every client and
    // server session and gives up the quit-request handler. The members stay until this object goes.
    void teardown();

    const std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl>& accountPictureLoaderFactory() const;
    const std::shared_ptr<flplatform::FLDockTileFacadeImpl>& dockTileFacade() const;
    const std::shared_ptr<FLAppleEventQuitHandler>& appleEventQuitHandler() const;
    const std::shared_ptr<flmultimedia::FLSharedCamera>& sharedCamera() const;
    const std::shared_ptr<FLUISessionManager>& flUISessionManager() const;
    const std::shared_ptr<flplatform::FLBlockRemoteInputViewModelFactoryImpl>&
    blockRemoteInputViewModelFactory() const;
    const std::shared_ptr<flplatform::FLFeedbackWindowControllerFactoryImpl>&
    feedbackWindowControllerFactory() const;
    const std::shared_ptr<FLGrabbingImpl>& grabbingConfiguration() const;
    const std::shared_ptr<flplatform::FLMessageBoxFactoryImpl>& messageBoxFactory() const;
    const std::shared_ptr<flplatform::FLPreferencesMediatorImpl>& preferencesMediator() const;
    const std::shared_ptr<flplatform::FLProxySettingsViewModelFactoryImpl>& proxySettingsViewModelFactory()
        const;
    const std::shared_ptr<FLProcessActivityManager>& processActivityManager() const;
    const std::shared_ptr<flgui::GUIStateManager>& guiStateManager() const;

private:
    std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> m_accountPictureLoaderFactory;
    std::shared_ptr<flplatform::FLDockTileFacadeImpl> m_dockTileFacade;
    std::shared_ptr<FLAppleEventQuitHandler> m_appleEventQuitHandler;
    std::shared_ptr<flmultimedia::FLSharedCamera> m_sharedCamera;
    std::shared_ptr<FLUISessionManager> m_flUISessionManager;
    std::shared_ptr<flplatform::FLBlockRemoteInputViewModelFactoryImpl> m_blockRemoteInputViewModelFactory;
    std::shared_ptr<flplatform::FLFeedbackWindowControllerFactoryImpl> m_feedbackWindowControllerFactory;
    std::shared_ptr<FLGrabbingImpl> m_grabbingConfiguration;
    std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> m_messageBoxFactory;
    std::shared_ptr<flplatform::FLPreferencesMediatorImpl> m_preferencesMediator;
    std::shared_ptr<flplatform::FLProxySettingsViewModelFactoryImpl> m_proxySettingsViewModelFactory;
    std::shared_ptr<FLProcessActivityManager> m_processActivityManager;
    std::shared_ptr<flgui::GUIStateManager> m_guiStateManager;
};

}  // namespace flapplication
