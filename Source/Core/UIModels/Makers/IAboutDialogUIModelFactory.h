#pragma once

#include <functional>
#include <memory>

namespace flmodellocator {
class IBackendRoot;
}

namespace fluimodels {

class IBehavioralStatisticsUIAdapter;

// Makes the models of the about dialog. Not built yet: a stand-in the
// application's UI models will fill.
class IAboutDialogUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IAboutDialogUIModelFactory>(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter)>;

    virtual ~IAboutDialogUIModelFactory();
};

// The factory over the backend root and the statistics adapter; empty when either is missing (the creator is
// then not asked). Through the installed creator; without one, a factory that does nothing.
std::shared_ptr<IAboutDialogUIModelFactory> CreateAboutDialogUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter);
// Installs the creator (an empty one restores the default).
void SetAboutDialogUIModelFactoryCreator(IAboutDialogUIModelFactory::Creator creator);

}  // namespace fluimodels
