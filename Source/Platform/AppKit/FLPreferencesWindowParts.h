#pragma once

#include <memory>

namespace flplatform {

class FLPreferencePaneAudioFLViewModelFactoryImpl;
class FLPreferencePaneGeneralZQBKViewModelFactoryImpl;
class FLPreferencePaneVideoViewModelFactoryImpl;
class FLPreferencesMediatorImpl;
class FLPreferencesPasswordViewModelFactoryImpl;
class FLPreferencesWindowViewModelFactoryImpl;
class FLProxySettingsWindowControllerFactory;

// What the preferences window is made from, in the order it is assembled: its view-model factories, the
// mediator between the preferences and the rest of the program, and the proxy-settings window's controller
// factory. Any of it may be empty.
struct FLPreferencesWindowParts {
    std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> windowViewModelFactory;
    std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> passwordViewModelFactory;
    std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> generalZQBKViewModelFactory;
    std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> audioViewModelFactory;
    std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> videoViewModelFactory;
    std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator;
    std::shared_ptr<FLProxySettingsWindowControllerFactory> proxySettingsWindowControllerFactory;
};

}  // namespace flplatform
