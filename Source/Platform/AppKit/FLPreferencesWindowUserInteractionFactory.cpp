#include "Platform/AppKit/FLPreferencesWindowUserInteractionFactory.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencesWindowUserInteractionFactory>
FLPreferencesWindowUserInteractionFactory::initWithWindowViewModelFactory(
    std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> windowViewModelFactory,
    std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> passwordViewModelFactory,
    std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> generalZQBKViewModelFactory,
    std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> audioViewModelFactory,
    std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> videoViewModelFactory,
    std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
    std::shared_ptr<FLProxySettingsWindowControllerFactory> proxySettingsWindowControllerFactory) {
    auto object = std::make_shared<FLPreferencesWindowUserInteractionFactory>();
    object->m_windowViewModelFactory = std::move(windowViewModelFactory);
    object->m_passwordViewModelFactory = std::move(passwordViewModelFactory);
    object->m_generalZQBKViewModelFactory = std::move(generalZQBKViewModelFactory);
    object->m_audioViewModelFactory = std::move(audioViewModelFactory);
    object->m_videoViewModelFactory = std::move(videoViewModelFactory);
    object->m_preferencesMediator = std::move(preferencesMediator);
    object->m_proxySettingsWindowControllerFactory = std::move(proxySettingsWindowControllerFactory);
    return object;
}

}  // namespace flplatform
