#pragma once

#include <memory>

namespace fluimodels {
class IFileShareLocalUIModelFactory;
}

namespace flplatform {

// Makes the view models of the file-share widget.
class FLWidgetFileShareViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IFileShareLocalUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IFileShareLocalUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IFileShareLocalUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
