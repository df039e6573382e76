#include "Core/UIModels/Makers/IBackMonitorUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertBackMonitorUIModelFactory : public IBackMonitorUIModelFactory {};

InstallableCreator<IBackMonitorUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IBackMonitorUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IBackMonitorUIModelFactory::~IBackMonitorUIModelFactory() = default;

std::shared_ptr<IBackMonitorUIModelFactory> CreateBackMonitorUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> localScreen,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!AllPresent(frontendDispatcher, localScreen, settings)) return {};
    return Installed().Create<InertBackMonitorUIModelFactory>(std::move(frontendDispatcher),
                                                              std::move(localScreen), std::move(settings));
}

void SetBackMonitorUIModelFactoryCreator(IBackMonitorUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
