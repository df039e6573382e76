#include "Core/UIModels/Makers/IFileShareLocalUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertFileShareLocalUIModelFactory : public IFileShareLocalUIModelFactory {};

IFileShareLocalUIModelFactory::Creator& InstalledFileShareLocalUIModelFactory() {
    static IFileShareLocalUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IFileShareLocalUIModelFactory::~IFileShareLocalUIModelFactory() = default;

std::shared_ptr<IFileShareLocalUIModelFactory> CreateFileShareLocalUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox) {
    if (!frontendDispatcher || !fileBox) return {};
    if (InstalledFileShareLocalUIModelFactory())
        return InstalledFileShareLocalUIModelFactory()(std::move(frontendDispatcher), std::move(fileBox));
    return std::make_shared<InertFileShareLocalUIModelFactory>();
}

void SetFileShareLocalUIModelFactoryCreator(IFileShareLocalUIModelFactory::Creator creator) {
    InstalledFileShareLocalUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
