#include "Platform/AppKit/FLUIMainFactoryBriskel.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLUIMainFactoryBriskel> FLUIMainFactoryBriskel::initWithUiMainViewModelFactory(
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
    std::shared_ptr<FLMainWindowBKViewModelImpl> bkViewModel) {
    auto object = std::make_shared<FLUIMainFactoryBriskel>();
    object->m_uiMainViewModelFactory = std::move(uiMainViewModelFactory);
    object->m_uiMainMenuViewModelFactory = std::move(uiMainMenuViewModelFactory);
    object->m_proxyAuthenticationViewModelFactory = std::move(proxyAuthenticationViewModelFactory);
    object->m_autoJoinMeetingViewModelFactory = std::move(autoJoinMeetingViewModelFactory);
    object->m_legacyUserNotificationListenerViewModelFactory =
        std::move(legacyUserNotificationListenerViewModelFactory);
    object->m_aboutDialogViewModelFactory = std::move(aboutDialogViewModelFactory);
    object->m_osPermissionsViewModelFactory = std::move(osPermissionsViewModelFactory);
    object->m_creativeListenerViewModelFactory = std::move(creativeListenerViewModelFactory);
    object->m_blockRemoteInputViewModelFactory = std::move(blockRemoteInputViewModelFactory);
    object->m_creativeMessageBoxViewModelFactory = std::move(creativeMessageBoxViewModelFactory);
    object->m_preferencesWindowUserInteractionFactory = std::move(preferencesWindowUserInteractionFactory);
    object->m_bkViewModel = std::move(bkViewModel);
    return object;
}

}  // namespace flplatform
