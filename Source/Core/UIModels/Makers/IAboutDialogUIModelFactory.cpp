#include "Core/UIModels/Makers/IAboutDialogUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertAboutDialogUIModelFactory : public IAboutDialogUIModelFactory {};

IAboutDialogUIModelFactory::Creator& Installed() {
    static IAboutDialogUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IAboutDialogUIModelFactory::~IAboutDialogUIModelFactory() = default;

std::shared_ptr<IAboutDialogUIModelFactory> CreateAboutDialogUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter) {
    if (!backendRoot || !statisticsUIAdapter) return {};
    if (Installed()) return Installed()(std::move(backendRoot), std::move(statisticsUIAdapter));
    return std::make_shared<InertAboutDialogUIModelFactory>();
}

void SetAboutDialogUIModelFactoryCreator(IAboutDialogUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
