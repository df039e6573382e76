#pragma once

#include <memory>

#include "Platform/AppKit/FLCustomQualityViewModelFactoryImpl.h"
#include "Platform/AppKit/FLSessionRecordingActionsViewModelImpl.h"
#include "Platform/AppKit/FLSessionRecordingViewModelImpl.h"

namespace fluimodels {
class IBackMonitorUIModelFactory;
}

namespace flplatform {

// Makes the view models of the host's back-monitor widget.
class FLWidgetBackmonitorViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetBackmonitorViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IBackMonitorUIModelFactory> uiModelFactory,
        std::shared_ptr<FLSessionRecordingActionsViewModelImpl> recordingActionsViewModel,
        std::shared_ptr<FLSessionRecordingViewModelImpl> sessionRecordingViewModel,
        std::shared_ptr<FLCustomQualityViewModelFactoryImpl> customQualityViewModelFactory);

    const std::shared_ptr<fluimodels::IBackMonitorUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }
    const std::shared_ptr<FLSessionRecordingActionsViewModelImpl>& recordingActionsViewModel() const {
        return m_recordingActionsViewModel;
    }
    const std::shared_ptr<FLSessionRecordingViewModelImpl>& sessionRecordingViewModel() const {
        return m_sessionRecordingViewModel;
    }
    const std::shared_ptr<FLCustomQualityViewModelFactoryImpl>& customQualityViewModelFactory() const {
        return m_customQualityViewModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IBackMonitorUIModelFactory> m_uiModelFactory;
    std::shared_ptr<FLSessionRecordingActionsViewModelImpl> m_recordingActionsViewModel;
    std::shared_ptr<FLSessionRecordingViewModelImpl> m_sessionRecordingViewModel;
    std::shared_ptr<FLCustomQualityViewModelFactoryImpl> m_customQualityViewModelFactory;
};

}  // namespace flplatform
