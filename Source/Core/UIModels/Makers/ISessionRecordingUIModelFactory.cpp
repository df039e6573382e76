#include "Core/UIModels/Makers/ISessionRecordingUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertSessionRecordingUIModelFactory : public ISessionRecordingUIModelFactory {};

ISessionRecordingUIModelFactory::Creator& InstalledSessionRecordingServerUIModelFactory() {
    static ISessionRecordingUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

ISessionRecordingUIModelFactory::~ISessionRecordingUIModelFactory() = default;

std::shared_ptr<ISessionRecordingUIModelFactory> CreateSessionRecordingServerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint) {
    if (!frontendDispatcher || !endpoint) return {};
    if (InstalledSessionRecordingServerUIModelFactory())
        return InstalledSessionRecordingServerUIModelFactory()(std::move(frontendDispatcher),
                                                               std::move(endpoint));
    return std::make_shared<InertSessionRecordingUIModelFactory>();
}

void SetSessionRecordingServerUIModelFactoryCreator(ISessionRecordingUIModelFactory::Creator creator) {
    InstalledSessionRecordingServerUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
