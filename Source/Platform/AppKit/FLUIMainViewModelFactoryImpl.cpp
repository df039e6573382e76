#include "Platform/AppKit/FLUIMainViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLUIMainViewModelFactoryImpl> FLUIMainViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IMainWindowIPCUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLUIMainViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
