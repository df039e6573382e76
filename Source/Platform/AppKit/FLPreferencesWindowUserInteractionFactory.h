#pragma once

#include <memory>

#include "Platform/AppKit/FLPreferencesWindowParts.h"

namespace flplatform {

// The preferences window's user-interaction factory: keeps the parts the window is made from.
class FLPreferencesWindowUserInteractionFactory {
public:
    // Keeps what it is given.
    static std::shared_ptr<FLPreferencesWindowUserInteractionFactory> initWithWindowViewModelFactory(
        FLPreferencesWindowParts parts);

    const std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl>& windowViewModelFactory() const {
        return m_parts.windowViewModelFactory;
    }
    const std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl>& passwordViewModelFactory() const {
        return m_parts.passwordViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl>& generalZQBKViewModelFactory()
        const {
        return m_parts.generalZQBKViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl>& audioViewModelFactory() const {
        return m_parts.audioViewModelFactory;
    }
    const std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl>& videoViewModelFactory() const {
        return m_parts.videoViewModelFactory;
    }
    const std::shared_ptr<FLPreferencesMediatorImpl>& preferencesMediator() const {
        return m_parts.preferencesMediator;
    }
    const std::shared_ptr<FLProxySettingsWindowControllerFactory>& proxySettingsWindowControllerFactory()
        const {
        return m_parts.proxySettingsWindowControllerFactory;
    }

private:
    FLPreferencesWindowParts m_parts;
};

}  // namespace flplatform
