#pragma once

#include <memory>

namespace fluimodels {
class ISessionListUIModelFactory;
}

namespace flplatform {

// Makes the view models of the session-list widget.
class FLWidgetSessionListViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetSessionListViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::ISessionListUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::ISessionListUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::ISessionListUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
