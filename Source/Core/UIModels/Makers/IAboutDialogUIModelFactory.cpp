#include "Core/UIModels/Makers/IAboutDialogUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertAboutDialogUIModelFactory : public IAboutDialogUIModelFactory {};

InstallableCreator<IAboutDialogUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IAboutDialogUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IAboutDialogUIModelFactory::~IAboutDialogUIModelFactory() = default;

std::shared_ptr<IAboutDialogUIModelFactory> CreateAboutDialogUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter) {
    if (!AllPresent(backendRoot, statisticsUIAdapter)) return {};
    return Installed().Create<InertAboutDialogUIModelFactory>(std::move(backendRoot),
                                                              std::move(statisticsUIAdapter));
}

void SetAboutDialogUIModelFactoryCreator(IAboutDialogUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
