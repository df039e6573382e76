#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryServerImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetWhiteboardViewModelFactoryServerImpl>
FLWidgetWhiteboardViewModelFactoryServerImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> uiModelFactory,
    std::shared_ptr<fluimodels::IWhiteboardLocalDrawingUIModelFactory> localDrawingUIModelFactory,
    std::shared_ptr<fluimodels::IWhiteboardLocalDrawingCapturingUIModelFactory> capturingUIModelFactory) {
    auto object = std::make_shared<FLWidgetWhiteboardViewModelFactoryServerImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    object->m_localDrawingUIModelFactory = std::move(localDrawingUIModelFactory);
    object->m_capturingUIModelFactory = std::move(capturingUIModelFactory);
    return object;
}

}  // namespace flplatform
