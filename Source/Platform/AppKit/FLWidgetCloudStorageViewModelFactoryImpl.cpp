#include "Platform/AppKit/FLWidgetCloudStorageViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl>
FLWidgetCloudStorageViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IFileShareCloudUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetCloudStorageViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
