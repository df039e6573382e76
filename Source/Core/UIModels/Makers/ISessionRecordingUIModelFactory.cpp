#include "Core/UIModels/Makers/ISessionRecordingUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertSessionRecordingUIModelFactory : public ISessionRecordingUIModelFactory {};

InstallableCreator<ISessionRecordingUIModelFactory::Creator>& Installed() {
    static InstallableCreator<ISessionRecordingUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

ISessionRecordingUIModelFactory::~ISessionRecordingUIModelFactory() = default;

std::shared_ptr<ISessionRecordingUIModelFactory> CreateSessionRecordingServerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint) {
    if (!AllPresent(frontendDispatcher, endpoint)) return {};
    return Installed().Create<InertSessionRecordingUIModelFactory>(std::move(frontendDispatcher),
                                                                   std::move(endpoint));
}

void SetSessionRecordingServerUIModelFactoryCreator(ISessionRecordingUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
