#include "Platform/AppKit/FLMainWindowVisibilityViewModel.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowVisibilityViewModel> FLMainWindowVisibilityViewModel::initWithUIModel(
    std::shared_ptr<fluimodels::IRunningSessionCountUIModel> uiModel) {
    auto object = std::make_shared<FLMainWindowVisibilityViewModel>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

}  // namespace flplatform
