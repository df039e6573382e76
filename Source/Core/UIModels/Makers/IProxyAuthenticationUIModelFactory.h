#pragma once

#include <functional>
#include <memory>

namespace flclientbase {
class IDispatcher;
}
namespace flinterprocessbase {
class IInterProcessBase;
}

namespace fluimodels {

// Makes the models of the proxy-authentication dialog. Not built yet: a stand-in the
// application's UI models will fill.
class IProxyAuthenticationUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IProxyAuthenticationUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)>;

    virtual ~IProxyAuthenticationUIModelFactory();
};

// The factory over the front-end dispatcher and the IPC object; empty when either is missing (the creator is
// then not asked). Through the installed creator; without one, a factory that does nothing.
std::shared_ptr<IProxyAuthenticationUIModelFactory> CreateProxyAuthenticationUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
// Installs the creator (an empty one restores the default).
void SetProxyAuthenticationUIModelFactoryCreator(IProxyAuthenticationUIModelFactory::Creator creator);

}  // namespace fluimodels
