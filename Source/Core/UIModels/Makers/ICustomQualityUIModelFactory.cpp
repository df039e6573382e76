#include "Core/UIModels/Makers/ICustomQualityUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertCustomQualityUIModelFactory : public ICustomQualityUIModelFactory {};

InstallableCreator<ICustomQualityUIModelFactory::Creator>& Installed() {
    static InstallableCreator<ICustomQualityUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

ICustomQualityUIModelFactory::~ICustomQualityUIModelFactory() = default;

std::shared_ptr<ICustomQualityUIModelFactory> CreateServerCustomQualityUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!AllPresent(frontendDispatcher, endpoint, settings)) return {};
    return Installed().Create<InertCustomQualityUIModelFactory>(std::move(frontendDispatcher),
                                                                std::move(endpoint), std::move(settings));
}

void SetServerCustomQualityUIModelFactoryCreator(ICustomQualityUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
