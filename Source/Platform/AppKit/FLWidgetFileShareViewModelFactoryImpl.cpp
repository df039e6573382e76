#include "Platform/AppKit/FLWidgetFileShareViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl>
FLWidgetFileShareViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IFileShareLocalUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetFileShareViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
