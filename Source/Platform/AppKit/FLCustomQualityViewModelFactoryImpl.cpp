#include "Platform/AppKit/FLCustomQualityViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLCustomQualityViewModelFactoryImpl>
FLCustomQualityViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::ICustomQualityUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLCustomQualityViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
