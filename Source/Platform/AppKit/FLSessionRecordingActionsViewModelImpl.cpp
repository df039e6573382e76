#include "Platform/AppKit/FLSessionRecordingActionsViewModelImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLSessionRecordingActionsViewModelImpl>
FLSessionRecordingActionsViewModelImpl::initWithUIModel(
    std::shared_ptr<fluimodels::IScreenRecordFeaturesUIModel> uiModel) {
    auto object = std::make_shared<FLSessionRecordingActionsViewModelImpl>();
    object->m_uiModel = std::move(uiModel);
    return object;
}

}  // namespace flplatform
