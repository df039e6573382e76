#include "Core/UIModels/Makers/IProxyAuthenticationUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertProxyAuthenticationUIModelFactory : public IProxyAuthenticationUIModelFactory {};

InstallableCreator<IProxyAuthenticationUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IProxyAuthenticationUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IProxyAuthenticationUIModelFactory::~IProxyAuthenticationUIModelFactory() = default;

std::shared_ptr<IProxyAuthenticationUIModelFactory> CreateProxyAuthenticationUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!AllPresent(frontendDispatcher, interProcess)) return {};
    return Installed().Create<InertProxyAuthenticationUIModelFactory>(std::move(frontendDispatcher),
                                                                      std::move(interProcess));
}

void SetProxyAuthenticationUIModelFactoryCreator(IProxyAuthenticationUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
