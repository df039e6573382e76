#include "Core/UIModels/Makers/IFileShareLocalUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertFileShareLocalUIModelFactory : public IFileShareLocalUIModelFactory {};

InstallableCreator<IFileShareLocalUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IFileShareLocalUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IFileShareLocalUIModelFactory::~IFileShareLocalUIModelFactory() = default;

std::shared_ptr<IFileShareLocalUIModelFactory> CreateFileShareLocalUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox) {
    if (!AllPresent(frontendDispatcher, fileBox)) return {};
    return Installed().Create<InertFileShareLocalUIModelFactory>(std::move(frontendDispatcher),
                                                                 std::move(fileBox));
}

void SetFileShareLocalUIModelFactoryCreator(IFileShareLocalUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
