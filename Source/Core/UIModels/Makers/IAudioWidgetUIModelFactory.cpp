#include "Core/UIModels/Makers/IAudioWidgetUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertAudioWidgetUIModelFactory : public IAudioWidgetUIModelFactory {};

InstallableCreator<IAudioWidgetUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IAudioWidgetUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IAudioWidgetUIModelFactory::~IAudioWidgetUIModelFactory() = default;

std::shared_ptr<IAudioWidgetUIModelFactory> CreateAudioWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference) {
    if (!AllPresent(frontendDispatcher, audioConference)) return {};
    return Installed().Create<InertAudioWidgetUIModelFactory>(std::move(frontendDispatcher),
                                                              std::move(audioConference));
}

void SetAudioWidgetUIModelFactoryCreator(IAudioWidgetUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
