#pragma once

#include <functional>
#include <memory>

namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the proxy dialog. Not built yet: a stand-in the application's UI models will fill.
class IProxyDialogUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IProxyDialogUIModelFactory>(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)>;

    virtual ~IProxyDialogUIModelFactory();
};

// The factory over the settings and the IPC object; empty when either is missing (the creator is then not
// asked). Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IProxyDialogUIModelFactory> CreateProxyDialogUIModelFactory(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
// Installs the creator (an empty one restores the default).
void SetProxyDialogUIModelFactoryCreator(IProxyDialogUIModelFactory::Creator creator);

}  // namespace fluimodels
