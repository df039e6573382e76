#pragma once

#include <memory>

namespace fluimodels {
class IAboutDialogUIModelFactory;
}

namespace flplatform {

// Makes the about dialog's view models.
class FLAboutDialogViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLAboutDialogViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IAboutDialogUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IAboutDialogUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IAboutDialogUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
