#include "Platform/AppKit/FLWidgetBackmonitorViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetBackmonitorViewModelFactoryImpl>
FLWidgetBackmonitorViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IBackMonitorUIModelFactory> uiModelFactory,
    std::shared_ptr<FLSessionRecordingActionsViewModelImpl> recordingActionsViewModel,
    std::shared_ptr<FLSessionRecordingViewModelImpl> sessionRecordingViewModel,
    std::shared_ptr<FLCustomQualityViewModelFactoryImpl> customQualityViewModelFactory) {
    auto object = std::make_shared<FLWidgetBackmonitorViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    object->m_recordingActionsViewModel = std::move(recordingActionsViewModel);
    object->m_sessionRecordingViewModel = std::move(sessionRecordingViewModel);
    object->m_customQualityViewModelFactory = std::move(customQualityViewModelFactory);
    return object;
}

}  // namespace flplatform
