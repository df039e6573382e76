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

// What the preferences window is made from: its view-model factories, the mediator between the
// preferences and the rest of the program, and the proxy-settings window's controller factory.
class FLPreferencesWindowUserInteractionFactory {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLPreferencesWindowUserInteractionFactory> initWithWindowViewModelFactory(
        std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> windowViewModelFactory,
        std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> passwordViewModelFactory,
        std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> generalZQBKViewModelFactory,
        std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> audioViewModelFactory,
        std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> videoViewModelFactory,
        std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
        std::shared_ptr<FLProxySettingsWindowControllerFactory> proxySettingsWindowControllerFactory);

    const std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl>& windowViewModelFactory() const {
        return m_windowViewModelFactory;
    }
    const std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl>& passwordViewModelFactory() const {
        return m_passwordViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl>& generalZQBKViewModelFactory()
        const {
        return m_generalZQBKViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl>& audioViewModelFactory() const {
        return m_audioViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl>& videoViewModelFactory() const {
        return m_videoViewModelFactory;
    }
    const std::shared_ptr<FLPreferencesMediatorImpl>& preferencesMediator() const {
        return m_preferencesMediator;
    }
    const std::shared_ptr<FLProxySettingsWindowControllerFactory>& proxySettingsWindowControllerFactory()
        const {
        return m_proxySettingsWindowControllerFactory;
    }

private:
    std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> m_windowViewModelFactory;
    std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> m_passwordViewModelFactory;
    std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> m_generalZQBKViewModelFactory;
    std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> m_audioViewModelFactory;
    std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> m_videoViewModelFactory;
    std::shared_ptr<FLPreferencesMediatorImpl> m_preferencesMediator;
    std::shared_ptr<FLProxySettingsWindowControllerFactory> m_proxySettingsWindowControllerFactory;
};

}  // namespace flplatform
