#include "Platform/AppKit/FLAboutDialogViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLAboutDialogViewModelFactoryImpl> FLAboutDialogViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IAboutDialogUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLAboutDialogViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
