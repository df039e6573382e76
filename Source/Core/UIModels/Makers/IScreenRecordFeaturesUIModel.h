#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class IServerFeatureState;
}

namespace flclientbase {
class IDispatcher;
}

namespace flcreativesystem {
class ICreativeBackend;
}

namespace flsettings {
class ISettings;
}

namespace flshared {
class ICommonParticipantManager;
}

namespace fluimodels {

class SessionRecordingHelper;

// The model of the host's screen-recording features (the back monitor's recording actions). Not built yet: a
// stand-in the widget models will fill.
class IScreenRecordFeaturesUIModel {
public:
    using Creator = std::function<std::shared_ptr<IScreenRecordFeaturesUIModel>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flbasesession::IServerFeatureState> featureState,
        std::shared_ptr<SessionRecordingHelper> recording, std::shared_ptr<void> reserved,
        std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend)>;

    virtual ~IScreenRecordFeaturesUIModel();
};

// Empty when frontendDispatcher, settings, recording or participantManager is missing (the creator is then
// not asked). Through the installed creator; without one, a model that does nothing.
std::shared_ptr<IScreenRecordFeaturesUIModel> CreateScreenRecordFeaturesUIModel(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::IServerFeatureState> featureState,
    std::shared_ptr<SessionRecordingHelper> recording, std::shared_ptr<void> reserved,
    std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend);
// Installs the creator (an empty one restores the default).
void SetScreenRecordFeaturesUIModelCreator(IScreenRecordFeaturesUIModel::Creator creator);

}  // namespace fluimodels
