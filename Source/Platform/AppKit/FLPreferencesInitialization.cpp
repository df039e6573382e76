#include "Platform/AppKit/FLPreferencesInitialization.h"

#include <utility>

#include "Platform/AppKit/FLPreferencesWindowUserInteractionFactory.h"

namespace flplatform {

std::shared_ptr<FLPreferencesWindowUserInteractionFactory>
FLPreferencesInitialization::createPreferencesUserInteractionsFactoryBriskel(
    std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> windowViewModelFactory,
    std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> passwordViewModelFactory,
    std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> generalZQBKViewModelFactory,
    std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> audioViewModelFactory,
    std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> videoViewModelFactory,
    std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
    std::shared_ptr<FLProxySettingsWindowControllerFactory> proxySettingsWindowControllerFactory) {
    return FLPreferencesWindowUserInteractionFactory::initWithWindowViewModelFactory(
        std::move(windowViewModelFactory), std::move(passwordViewModelFactory),
        std::move(generalZQBKViewModelFactory), std::move(audioViewModelFactory),
        std::move(videoViewModelFactory), std::move(preferencesMediator),
        std::move(proxySettingsWindowControllerFactory));
}

}  // namespace flplatform
