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
    return FLPreferencesWindowUserInteractionFactory::initWithWindowViewModelFactory({
        .windowViewModelFactory = std::move(windowViewModelFactory),
        .passwordViewModelFactory = std::move(passwordViewModelFactory),
        .generalZQBKViewModelFactory = std::move(generalZQBKViewModelFactory),
        .audioViewModelFactory = std::move(audioViewModelFactory),
        .videoViewModelFactory = std::move(videoViewModelFactory),
        .preferencesMediator = std::move(preferencesMediator),
        .proxySettingsWindowControllerFactory = std::move(proxySettingsWindowControllerFactory),
    });
}

}  // namespace flplatform
