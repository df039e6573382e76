#include "Core/UIModels/Makers/IFileShareCloudUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertFileShareCloudUIModelFactory : public IFileShareCloudUIModelFactory {};

InstallableCreator<IFileShareCloudUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IFileShareCloudUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IFileShareCloudUIModelFactory::~IFileShareCloudUIModelFactory() = default;

std::shared_ptr<IFileShareCloudUIModelFactory> CreateFileShareCloudUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> cloudStorage) {
    if (!AllPresent(backendRoot, frontendDispatcher, settings, cloudStorage)) return {};
    return Installed().Create<InertFileShareCloudUIModelFactory>(
        std::move(backendRoot), std::move(frontendDispatcher), std::move(settings), std::move(cloudStorage));
}

void SetFileShareCloudUIModelFactoryCreator(IFileShareCloudUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
