#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryClientImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetWhiteboardViewModelFactoryClientImpl>
FLWidgetWhiteboardViewModelFactoryClientImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetWhiteboardViewModelFactoryClientImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
