#include "Platform/AppKit/FLProxyAuthenticationViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLProxyAuthenticationViewModelFactoryImpl>
FLProxyAuthenticationViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IProxyAuthenticationUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLProxyAuthenticationViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
