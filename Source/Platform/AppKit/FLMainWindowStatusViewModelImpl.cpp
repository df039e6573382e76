#include "Platform/AppKit/FLMainWindowStatusViewModelImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowStatusViewModelImpl> FLMainWindowStatusViewModelImpl::initWithUIModel(
    std::shared_ptr<fluimodels::IMainWindowStatusUIModel> uiModel) {
    auto object = std::make_shared<FLMainWindowStatusViewModelImpl>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

}  // namespace flplatform
