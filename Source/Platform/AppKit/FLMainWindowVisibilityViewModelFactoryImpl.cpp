#include "Platform/AppKit/FLMainWindowVisibilityViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowVisibilityViewModelFactoryImpl>
FLMainWindowVisibilityViewModelFactoryImpl::initWithUIModel(
    std::shared_ptr<fluimodels::IRunningSessionCountUIModel> uiModel) {
    auto object = std::make_shared<FLMainWindowVisibilityViewModelFactoryImpl>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

std::shared_ptr<FLMainWindowVisibilityViewModel>
FLMainWindowVisibilityViewModelFactoryImpl::newMainWindowVisibilityViewModel() const {
    return FLMainWindowVisibilityViewModel::initWithUIModel(m_uiModel);
}

}  // namespace flplatform
