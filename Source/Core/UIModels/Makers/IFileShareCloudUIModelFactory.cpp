#include "Core/UIModels/Makers/IFileShareCloudUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertFileShareCloudUIModelFactory : public IFileShareCloudUIModelFactory {};

IFileShareCloudUIModelFactory::Creator& InstalledFileShareCloudUIModelFactory() {
    static IFileShareCloudUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IFileShareCloudUIModelFactory::~IFileShareCloudUIModelFactory() = default;

std::shared_ptr<IFileShareCloudUIModelFactory> CreateFileShareCloudUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> cloudStorage) {
    if (!backendRoot || !frontendDispatcher || !settings || !cloudStorage) return {};
    if (InstalledFileShareCloudUIModelFactory())
        return InstalledFileShareCloudUIModelFactory()(std::move(backendRoot), std::move(frontendDispatcher),
                                                       std::move(settings), std::move(cloudStorage));
    return std::make_shared<InertFileShareCloudUIModelFactory>();
}

void SetFileShareCloudUIModelFactoryCreator(IFileShareCloudUIModelFactory::Creator creator) {
    InstalledFileShareCloudUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
