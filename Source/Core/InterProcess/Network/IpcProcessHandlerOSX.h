#pragma once

#include <memory>

#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flinterprocessbase {
class IInterProcessNetwork;
}

namespace flnetwork {

// The service-management requests of the user-interface side (class 1 types 141, 145 and 146). The
// requests themselves are not served yet: the handler takes its registration and answers "not handled"
// for every command, so a later build fills in the table without touching creator or registration.
class IpcProcessHandlerOSX : public flinterprocessbase::INetworkIPCCommandHandler,
                             public std::enable_shared_from_this<IpcProcessHandlerOSX> {
public:
    static constexpr uint8_t CommandClass = 1;
    static constexpr uint8_t Control_Unload = 141;
    static constexpr uint8_t Control_InstallPackage = 145;
    static constexpr uint8_t Control_WriteFileAsRoot = 146;

    explicit IpcProcessHandlerOSX(std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub);
    ~IpcProcessHandlerOSX() override;

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override;

private:
    const std::shared_ptr<flinterprocessbase::IInterProcessNetwork> m_hub;
};

}  // namespace flnetwork
