#include "Platform/AppKit/FLCreativeMessageBoxViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLCreativeMessageBoxViewModelFactoryImpl>
FLCreativeMessageBoxViewModelFactoryImpl::initWithUIModel(
    std::shared_ptr<fluimodels::ICreativeMessageBoxUIModel> uiModel) {
    auto object = std::make_shared<FLCreativeMessageBoxViewModelFactoryImpl>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

}  // namespace flplatform
