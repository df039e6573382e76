#include "Core/UIModels/Makers/IScreenRecordFeaturesUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertScreenRecordFeaturesUIModel : public IScreenRecordFeaturesUIModel {};

InstallableCreator<IScreenRecordFeaturesUIModel::Creator>& Installed() {
    static InstallableCreator<IScreenRecordFeaturesUIModel::Creator> creator;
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
    if (!AllPresent(frontendDispatcher, settings, recording, participantManager)) return {};
    return Installed().Create<InertScreenRecordFeaturesUIModel>(
        std::move(frontendDispatcher), std::move(settings), std::move(featureState), std::move(recording),
        std::move(reserved), std::move(participantManager), std::move(creativeBackend));
}

void SetScreenRecordFeaturesUIModelCreator(IScreenRecordFeaturesUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
