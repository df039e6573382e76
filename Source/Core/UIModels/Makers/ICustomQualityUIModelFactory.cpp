#include "Core/UIModels/Makers/ICustomQualityUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertCustomQualityUIModelFactory : public ICustomQualityUIModelFactory {};

ICustomQualityUIModelFactory::Creator& InstalledServerCustomQualityUIModelFactory() {
    static ICustomQualityUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

ICustomQualityUIModelFactory::~ICustomQualityUIModelFactory() = default;

std::shared_ptr<ICustomQualityUIModelFactory> CreateServerCustomQualityUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!frontendDispatcher || !endpoint || !settings) return {};
    if (InstalledServerCustomQualityUIModelFactory())
        return InstalledServerCustomQualityUIModelFactory()(std::move(frontendDispatcher),
                                                            std::move(endpoint), std::move(settings));
    return std::make_shared<InertCustomQualityUIModelFactory>();
}

void SetServerCustomQualityUIModelFactoryCreator(ICustomQualityUIModelFactory::Creator creator) {
    InstalledServerCustomQualityUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
