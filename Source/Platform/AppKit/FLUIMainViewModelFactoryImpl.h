#pragma once

#include <memory>

namespace fluimodels {
class IMainWindowIPCUIModelFactory;
}

namespace flplatform {

// Makes the main window's view models over the main-window IPC UI-model factory.
class FLUIMainViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLUIMainViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IMainWindowIPCUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IMainWindowIPCUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IMainWindowIPCUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
