#pragma once

#include <memory>

namespace flapplication {
class IOSPermissionsViewModelFactory;
}

namespace flplatform {

class FLAboutDialogViewModelFactoryImpl;
class FLAutoJoinMeetingViewModelFactoryImpl;
class FLBlockRemoteInputViewModelFactoryImpl;
class FLCreativeListenerViewModelFactoryImpl;
class FLCreativeMessageBoxViewModelFactoryImpl;
class FLLegacyUserNotificationListenerViewModelFactoryImpl;
class FLMainWindowBKViewModelImpl;
class FLPreferencesWindowUserInteractionFactory;
class FLProxyAuthenticationViewModelFactoryImpl;
class FLUIMainMenuBriskelViewModelFactoryImpl;
class FLUIMainViewModelFactoryImpl;

// The main UI factory: the main window, its menu, the dialogs and the preferences window are made
// from the view-model factories it keeps. The permissions view-model factory may be empty.
class FLUIMainFactoryBriskel {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLUIMainFactoryBriskel> initWithUiMainViewModelFactory(
        std::shared_ptr<FLUIMainViewModelFactoryImpl> uiMainViewModelFactory,
        std::shared_ptr<FLUIMainMenuBriskelViewModelFactoryImpl> uiMainMenuViewModelFactory,
        std::shared_ptr<FLProxyAuthenticationViewModelFactoryImpl> proxyAuthenticationViewModelFactory,
        std::shared_ptr<FLAutoJoinMeetingViewModelFactoryImpl> autoJoinMeetingViewModelFactory,
        std::shared_ptr<FLLegacyUserNotificationListenerViewModelFactoryImpl>
            legacyUserNotificationListenerViewModelFactory,
        std::shared_ptr<FLAboutDialogViewModelFactoryImpl> aboutDialogViewModelFactory,
        std::shared_ptr<flapplication::IOSPermissionsViewModelFactory> osPermissionsViewModelFactory,
        std::shared_ptr<FLCreativeListenerViewModelFactoryImpl> creativeListenerViewModelFactory,
        std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> blockRemoteInputViewModelFactory,
        std::shared_ptr<FLCreativeMessageBoxViewModelFactoryImpl> creativeMessageBoxViewModelFactory,
        std::shared_ptr<FLPreferencesWindowUserInteractionFactory> preferencesWindowUserInteractionFactory,
        std::shared_ptr<FLMainWindowBKViewModelImpl> bkViewModel);

    const std::shared_ptr<FLUIMainViewModelFactoryImpl>& uiMainViewModelFactory() const {
        return m_uiMainViewModelFactory;
    }
    const std::shared_ptr<FLUIMainMenuBriskelViewModelFactoryImpl>& uiMainMenuViewModelFactory() const {
        return m_uiMainMenuViewModelFactory;
    }
    const std::shared_ptr<FLProxyAuthenticationViewModelFactoryImpl>& proxyAuthenticationViewModelFactory()
        const {
        return m_proxyAuthenticationViewModelFactory;
    }
    const std::shared_ptr<FLAutoJoinMeetingViewModelFactoryImpl>& autoJoinMeetingViewModelFactory() const {
        return m_autoJoinMeetingViewModelFactory;
    }
    const std::shared_ptr<FLLegacyUserNotificationListenerViewModelFactoryImpl>&
    legacyUserNotificationListenerViewModelFactory() const {
        return m_legacyUserNotificationListenerViewModelFactory;
    }
    const std::shared_ptr<FLAboutDialogViewModelFactoryImpl>& aboutDialogViewModelFactory() const {
        return m_aboutDialogViewModelFactory;
    }
    const std::shared_ptr<flapplication::IOSPermissionsViewModelFactory>& osPermissionsViewModelFactory()
        const {
        return m_osPermissionsViewModelFactory;
    }
    const std::shared_ptr<FLCreativeListenerViewModelFactoryImpl>& creativeListenerViewModelFactory() const {
        return m_creativeListenerViewModelFactory;
    }
    const std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl>& blockRemoteInputViewModelFactory() const {
        return m_blockRemoteInputViewModelFactory;
    }
    const std::shared_ptr<FLCreativeMessageBoxViewModelFactoryImpl>& creativeMessageBoxViewModelFactory()
        const {
        return m_creativeMessageBoxViewModelFactory;
    }
    const std::shared_ptr<FLPreferencesWindowUserInteractionFactory>&
    preferencesWindowUserInteractionFactory() const {
        return m_preferencesWindowUserInteractionFactory;
    }
    const std::shared_ptr<FLMainWindowBKViewModelImpl>& bkViewModel() const { return m_bkViewModel; }

private:
    std::shared_ptr<FLUIMainViewModelFactoryImpl> m_uiMainViewModelFactory;
    std::shared_ptr<FLUIMainMenuBriskelViewModelFactoryImpl> m_uiMainMenuViewModelFactory;
    std::shared_ptr<FLProxyAuthenticationViewModelFactoryImpl> m_proxyAuthenticationViewModelFactory;
    std::shared_ptr<FLAutoJoinMeetingViewModelFactoryImpl> m_autoJoinMeetingViewModelFactory;
    std::shared_ptr<FLLegacyUserNotificationListenerViewModelFactoryImpl>
        m_legacyUserNotificationListenerViewModelFactory;
    std::shared_ptr<FLAboutDialogViewModelFactoryImpl> m_aboutDialogViewModelFactory;
    std::shared_ptr<flapplication::IOSPermissionsViewModelFactory> m_osPermissionsViewModelFactory;
    std::shared_ptr<FLCreativeListenerViewModelFactoryImpl> m_creativeListenerViewModelFactory;
    std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> m_blockRemoteInputViewModelFactory;
    std::shared_ptr<FLCreativeMessageBoxViewModelFactoryImpl> m_creativeMessageBoxViewModelFactory;
    std::shared_ptr<FLPreferencesWindowUserInteractionFactory> m_preferencesWindowUserInteractionFactory;
    std::shared_ptr<FLMainWindowBKViewModelImpl> m_bkViewModel;
};

}  // namespace flplatform
