#pragma once

#include <memory>

namespace fluimodels {
class IProxyDialogUIModelFactory;
}  // namespace fluimodels

namespace flplatform {

// Makes the view models of the proxy-settings dialog from the UI-model factory it keeps.
class FLProxySettingsViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLProxySettingsViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IProxyDialogUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IProxyDialogUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IProxyDialogUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
