#include "Platform/AppKit/FLProxySettingsWindowControllerFactory.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLProxySettingsWindowControllerFactory>
FLProxySettingsWindowControllerFactory::initWithViewModelFactory(
    std::shared_ptr<FLProxySettingsViewModelFactoryImpl> viewModelFactory) {
    auto object = std::make_shared<FLProxySettingsWindowControllerFactory>();
    object->m_viewModelFactory = std::move(viewModelFactory);
    return object;
}

}  // namespace flplatform
