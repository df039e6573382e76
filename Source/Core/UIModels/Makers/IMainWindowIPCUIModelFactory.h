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

// Makes the models of the main window that follow the IPC object (the network side's state). Not built yet: a
// stand-in the application's UI models will fill.
class IMainWindowIPCUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IMainWindowIPCUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)>;

    virtual ~IMainWindowIPCUIModelFactory();
};

// The factory over the front-end dispatcher and the IPC object; empty when either is missing (the creator is
// then not asked). Through the installed creator; without one, a factory that does nothing.
std::shared_ptr<IMainWindowIPCUIModelFactory> CreateMainWindowIPCUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
// Installs the creator (an empty one restores the default).
void SetMainWindowIPCUIModelFactoryCreator(IMainWindowIPCUIModelFactory::Creator creator);

}  // namespace fluimodels
