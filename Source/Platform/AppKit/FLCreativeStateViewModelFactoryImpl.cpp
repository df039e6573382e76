#include "Platform/AppKit/FLCreativeStateViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLCreativeStateViewModelFactoryImpl> FLCreativeStateViewModelFactoryImpl::initWithUIModel(
    std::shared_ptr<fluimodels::ICreativeStateUIModel> uiModel) {
    auto object = std::make_shared<FLCreativeStateViewModelFactoryImpl>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

std::shared_ptr<FLCreativeStateViewModel> FLCreativeStateViewModelFactoryImpl::newCreativeStateViewModel()
    const {
    return FLCreativeStateViewModel::initWithUIModel(m_uiModel);
}

}  // namespace flplatform
