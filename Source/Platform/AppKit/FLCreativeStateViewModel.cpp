#include "Platform/AppKit/FLCreativeStateViewModel.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLCreativeStateViewModel> FLCreativeStateViewModel::initWithUIModel(
    std::shared_ptr<fluimodels::ICreativeStateUIModel> uiModel) {
    auto object = std::make_shared<FLCreativeStateViewModel>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

}  // namespace flplatform
