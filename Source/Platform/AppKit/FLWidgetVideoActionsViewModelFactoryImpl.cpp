#include "Platform/AppKit/FLWidgetVideoActionsViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl>
FLWidgetVideoActionsViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IVideoWidgetActionsUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetVideoActionsViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
