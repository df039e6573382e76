#include "Core/UIModels/Makers/IAudioUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertAudioUIModelFactory : public IAudioUIModelFactory {};

IAudioUIModelFactory::Creator& Installed() {
    static IAudioUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IAudioUIModelFactory::~IAudioUIModelFactory() = default;

std::shared_ptr<IAudioUIModelFactory> CreateAudioUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    if (!frontendDispatcher) return {};
    if (Installed()) return Installed()(std::move(frontendDispatcher));
    return std::make_shared<InertAudioUIModelFactory>();
}

void SetAudioUIModelFactoryCreator(IAudioUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
