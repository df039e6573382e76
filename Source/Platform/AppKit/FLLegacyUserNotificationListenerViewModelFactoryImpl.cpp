#include "Platform/AppKit/FLLegacyUserNotificationListenerViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLLegacyUserNotificationListenerViewModelFactoryImpl>
FLLegacyUserNotificationListenerViewModelFactoryImpl::initWithFrontendDispatcher(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    auto object = std::make_shared<FLLegacyUserNotificationListenerViewModelFactoryImpl>();
    object->m_frontendDispatcher = std::move(frontendDispatcher);
    return object;
}

}  // namespace flplatform
