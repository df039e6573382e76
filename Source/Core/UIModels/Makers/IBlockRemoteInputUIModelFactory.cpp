#include "Core/UIModels/Makers/IBlockRemoteInputUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertBlockRemoteInputUIModelFactory : public IBlockRemoteInputUIModelFactory {};

IBlockRemoteInputUIModelFactory::Creator& Installed() {
    static IBlockRemoteInputUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IBlockRemoteInputUIModelFactory::~IBlockRemoteInputUIModelFactory() = default;

std::shared_ptr<IBlockRemoteInputUIModelFactory> CreateBlockRemoteInputUIModelFactory(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!interProcess) return {};
    if (Installed()) return Installed()(std::move(interProcess));
    return std::make_shared<InertBlockRemoteInputUIModelFactory>();
}

void SetBlockRemoteInputUIModelFactoryCreator(IBlockRemoteInputUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
