#pragma once

#include <memory>

namespace fluimodels {
class IScreenRecordFeaturesUIModel;
}

namespace flplatform {

// The view model of the back monitor's recording actions.
class FLSessionRecordingActionsViewModelImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLSessionRecordingActionsViewModelImpl> initWithUIModel(
        std::shared_ptr<fluimodels::IScreenRecordFeaturesUIModel> uiModel);

    const std::shared_ptr<fluimodels::IScreenRecordFeaturesUIModel>& uiModel() const { return m_uiModel; }

private:
    std::shared_ptr<fluimodels::IScreenRecordFeaturesUIModel> m_uiModel;
};

}  // namespace flplatform
