#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureFileBox;
}

namespace flclientbase {
class IDispatcher;
}

namespace fluimodels {

// Makes the models of the file-share widget. Not built yet: a stand-in the widget models will fill.
class IFileShareLocalUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IFileShareLocalUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox)>;

    virtual ~IFileShareLocalUIModelFactory();
};

// Empty when frontendDispatcher or fileBox is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IFileShareLocalUIModelFactory> CreateFileShareLocalUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox);
// Installs the creator (an empty one restores the default).
void SetFileShareLocalUIModelFactoryCreator(IFileShareLocalUIModelFactory::Creator creator);

}  // namespace fluimodels
