#include "Platform/AppKit/FLWidgetChatViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetChatViewModelFactoryImpl> FLWidgetChatViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IChatWidgetUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetChatViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
