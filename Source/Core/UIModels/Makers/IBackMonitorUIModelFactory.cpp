#include "Core/UIModels/Makers/IBackMonitorUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertBackMonitorUIModelFactory : public IBackMonitorUIModelFactory {};

IBackMonitorUIModelFactory::Creator& InstalledBackMonitorUIModelFactory() {
    static IBackMonitorUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IBackMonitorUIModelFactory::~IBackMonitorUIModelFactory() = default;

std::shared_ptr<IBackMonitorUIModelFactory> CreateBackMonitorUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> localScreen,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!frontendDispatcher || !localScreen || !settings) return {};
    if (InstalledBackMonitorUIModelFactory())
        return InstalledBackMonitorUIModelFactory()(std::move(frontendDispatcher), std::move(localScreen),
                                                    std::move(settings));
    return std::make_shared<InertBackMonitorUIModelFactory>();
}

void SetBackMonitorUIModelFactoryCreator(IBackMonitorUIModelFactory::Creator creator) {
    InstalledBackMonitorUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
