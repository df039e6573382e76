#pragma once

#include <memory>

namespace flplatform {

class FLProxySettingsViewModelFactoryImpl;

// Makes the proxy-settings window's controllers over the proxy-settings view-model factory.
class FLProxySettingsWindowControllerFactory {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLProxySettingsWindowControllerFactory> initWithViewModelFactory(
        std::shared_ptr<FLProxySettingsViewModelFactoryImpl> viewModelFactory);

    const std::shared_ptr<FLProxySettingsViewModelFactoryImpl>& viewModelFactory() const {
        return m_viewModelFactory;
    }

private:
    std::shared_ptr<FLProxySettingsViewModelFactoryImpl> m_viewModelFactory;
};

}  // namespace flplatform
