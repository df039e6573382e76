#include "Core/UIModels/Makers/IBlockRemoteInputUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertBlockRemoteInputUIModelFactory : public IBlockRemoteInputUIModelFactory {};

InstallableCreator<IBlockRemoteInputUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IBlockRemoteInputUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IBlockRemoteInputUIModelFactory::~IBlockRemoteInputUIModelFactory() = default;

std::shared_ptr<IBlockRemoteInputUIModelFactory> CreateBlockRemoteInputUIModelFactory(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!interProcess) return {};
    return Installed().Create<InertBlockRemoteInputUIModelFactory>(std::move(interProcess));
}

void SetBlockRemoteInputUIModelFactoryCreator(IBlockRemoteInputUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
