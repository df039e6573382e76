#include "Core/UIModels/Makers/IAudioWidgetUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertAudioWidgetUIModelFactory : public IAudioWidgetUIModelFactory {};

IAudioWidgetUIModelFactory::Creator& InstalledAudioWidgetUIModelFactory() {
    static IAudioWidgetUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IAudioWidgetUIModelFactory::~IAudioWidgetUIModelFactory() = default;

std::shared_ptr<IAudioWidgetUIModelFactory> CreateAudioWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference) {
    if (!frontendDispatcher || !audioConference) return {};
    if (InstalledAudioWidgetUIModelFactory())
        return InstalledAudioWidgetUIModelFactory()(std::move(frontendDispatcher),
                                                    std::move(audioConference));
    return std::make_shared<InertAudioWidgetUIModelFactory>();
}

void SetAudioWidgetUIModelFactoryCreator(IAudioWidgetUIModelFactory::Creator creator) {
    InstalledAudioWidgetUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
