#include "Platform/AppKit/FLCreativeListenerViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLCreativeListenerViewModelFactoryImpl>
FLCreativeListenerViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::ICreativeListenerUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLCreativeListenerViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
