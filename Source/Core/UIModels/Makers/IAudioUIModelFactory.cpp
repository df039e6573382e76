#include "Core/UIModels/Makers/IAudioUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertAudioUIModelFactory : public IAudioUIModelFactory {};

InstallableCreator<IAudioUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IAudioUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IAudioUIModelFactory::~IAudioUIModelFactory() = default;

std::shared_ptr<IAudioUIModelFactory> CreateAudioUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    if (!frontendDispatcher) return {};
    return Installed().Create<InertAudioUIModelFactory>(std::move(frontendDispatcher));
}

void SetAudioUIModelFactoryCreator(IAudioUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
