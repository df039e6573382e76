#include "Platform/AppKit/FLWidgetSessionListViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetSessionListViewModelFactoryImpl>
FLWidgetSessionListViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::ISessionListUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetSessionListViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
