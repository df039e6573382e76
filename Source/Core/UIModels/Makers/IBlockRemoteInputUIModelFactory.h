#pragma once

#include <functional>
#include <memory>

namespace flinterprocessbase {
class IInterProcessBase;
}

namespace fluimodels {

// Makes the models of the block-remote-input dialog. Not built yet: a stand-in the application's UI
// models will fill.
class IBlockRemoteInputUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IBlockRemoteInputUIModelFactory>(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)>;

    virtual ~IBlockRemoteInputUIModelFactory();
};

// The factory over the IPC object; empty when the IPC object is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IBlockRemoteInputUIModelFactory> CreateBlockRemoteInputUIModelFactory(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
// Installs the creator (an empty one restores the default).
void SetBlockRemoteInputUIModelFactoryCreator(IBlockRemoteInputUIModelFactory::Creator creator);

}  // namespace fluimodels
