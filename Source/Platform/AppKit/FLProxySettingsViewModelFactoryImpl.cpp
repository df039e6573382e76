#include "Platform/AppKit/FLProxySettingsViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLProxySettingsViewModelFactoryImpl>
FLProxySettingsViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IProxyDialogUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLProxySettingsViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
