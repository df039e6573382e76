#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureCloudStorage;
}

namespace flclientbase {
class IDispatcher;
}

namespace flmodellocator {
class IBackendRoot;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the cloud-storage widget. Not built yet: a stand-in the widget models will fill.
class IFileShareCloudUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IFileShareCloudUIModelFactory>(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> cloudStorage)>;

    virtual ~IFileShareCloudUIModelFactory();
};

// Empty when backendRoot, frontendDispatcher, settings or cloudStorage is missing (the creator is then not
// asked). Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IFileShareCloudUIModelFactory> CreateFileShareCloudUIModelFactory(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> cloudStorage);
// Installs the creator (an empty one restores the default).
void SetFileShareCloudUIModelFactoryCreator(IFileShareCloudUIModelFactory::Creator creator);

}  // namespace fluimodels
