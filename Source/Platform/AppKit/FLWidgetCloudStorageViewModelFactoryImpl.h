#pragma once

#include <memory>

namespace fluimodels {
class IFileShareCloudUIModelFactory;
}

namespace flplatform {

// Makes the view models of the cloud-storage widget.
class FLWidgetCloudStorageViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IFileShareCloudUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IFileShareCloudUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IFileShareCloudUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
