#pragma once

#include <memory>

#include "Platform/AppKit/FLPreferencesWindowParts.h"

namespace flplatform {

class FLPreferencesWindowUserInteractionFactory;

// Puts the preferences window's user-interaction factory together.
class FLPreferencesInitialization {
public:
    // The factory over the given parts, in this order (any of them may be empty).
    static std::shared_ptr<FLPreferencesWindowUserInteractionFactory>
    createPreferencesUserInteractionsFactoryBriskel(
        std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> windowViewModelFactory,
        std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> passwordViewModelFactory,
        std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> generalZQBKViewModelFactory,
        std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> audioViewModelFactory,
        std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> videoViewModelFactory,
        std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
        std::shared_ptr<FLProxySettingsWindowControllerFactory> proxySettingsWindowControllerFactory);
};

}  // namespace flplatform
