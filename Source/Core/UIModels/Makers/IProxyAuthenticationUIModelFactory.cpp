#include "Core/UIModels/Makers/IProxyAuthenticationUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertProxyAuthenticationUIModelFactory : public IProxyAuthenticationUIModelFactory {};

IProxyAuthenticationUIModelFactory::Creator& Installed() {
    static IProxyAuthenticationUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IProxyAuthenticationUIModelFactory::~IProxyAuthenticationUIModelFactory() = default;

std::shared_ptr<IProxyAuthenticationUIModelFactory> CreateProxyAuthenticationUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!frontendDispatcher || !interProcess) return {};
    if (Installed()) return Installed()(std::move(frontendDispatcher), std::move(interProcess));
    return std::make_shared<InertProxyAuthenticationUIModelFactory>();
}

void SetProxyAuthenticationUIModelFactoryCreator(IProxyAuthenticationUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
