#include "Core/UIModels/Makers/IScreenRecordFeaturesUIModel.h"

#include <utility>

namespace fluimodels {

namespace {

class InertScreenRecordFeaturesUIModel : public IScreenRecordFeaturesUIModel {};

IScreenRecordFeaturesUIModel::Creator& InstalledScreenRecordFeaturesUIModel() {
    static IScreenRecordFeaturesUIModel::Creator creator;
    return creator;
}

}  // namespace

IScreenRecordFeaturesUIModel::~IScreenRecordFeaturesUIModel() = default;

std::shared_ptr<IScreenRecordFeaturesUIModel> CreateScreenRecordFeaturesUIModel(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::IServerFeatureState> featureState,
    std::shared_ptr<SessionRecordingHelper> recording, std::shared_ptr<void> reserved,
    std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend) {
    if (!frontendDispatcher || !settings || !recording || !participantManager) return {};
    if (InstalledScreenRecordFeaturesUIModel())
        return InstalledScreenRecordFeaturesUIModel()(
            std::move(frontendDispatcher), std::move(settings), std::move(featureState), std::move(recording),
            std::move(reserved), std::move(participantManager), std::move(creativeBackend));
    return std::make_shared<InertScreenRecordFeaturesUIModel>();
}

void SetScreenRecordFeaturesUIModelCreator(IScreenRecordFeaturesUIModel::Creator creator) {
    InstalledScreenRecordFeaturesUIModel() = std::move(creator);
}

}  // namespace fluimodels
