#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flinterprocessbase {
class IInterProcessNetwork;
}

namespace flnetwork {

class IProcessConnectionRegistrar;
class MachineSettingsAdapter;
class SessionStateProvider;

// Takes a process's Control_InitIPC on the service side: records who the process is on its connection,
// checks that its version fits, and answers it with Control_InitIPC_Response or refuses it with
// Control_DisconnectIPC; every accepted process is announced to the process-connection registrar.
// Runs on the thread that delivers the connection's commands.
class IpcInitConnection : public flinterprocessbase::INetworkIPCCommandHandler,
                          public std::enable_shared_from_this<IpcInitConnection> {
public:
    // The result of the session lookup: found, and the OS session.
    using SessionLookup = std::pair<bool, uint32_t>;

    ~IpcInitConnection() override;

    // Types 1 (Control_InitIPC) and 108 (late response request); false for every other type.
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override;

    // The OS session of the process that sent `command` on `connection`.
    virtual SessionLookup LookupSession(int32_t processId, const flhelper::BCommand& command,
                                        const flprocessconnector::IProcessConnector& connection) = 0;

protected:
    IpcInitConnection(std::shared_ptr<MachineSettingsAdapter> machineSettings,
                      std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
                      std::shared_ptr<IProcessConnectionRegistrar> registrar,
                      std::shared_ptr<SessionStateProvider> sessionStateProvider,
                      flversion::BuildVersion version);

    // Registers with the hub for class 1 types 1 and 108 at priority 4; the creator calls it once the
    // object is owned by a shared pointer.
    void RegisterWithHub();

    // The manager-statistics event of an accepted external-API process.
    virtual void SendManagerStatisticsEvent();

private:
    void Received_Control_InitIPC(const flhelper::BCommand& command,
                                  const std::shared_ptr<flprocessconnector::IProcessConnector>& connection);
    void ReceivedLateResponseRequest(
        const std::shared_ptr<flprocessconnector::IProcessConnector>& connection);
    void SendInitIpcResponse(const std::shared_ptr<flprocessconnector::IProcessConnector>& connection);
    void Reject(const std::shared_ptr<flprocessconnector::IProcessConnector>& connection, uint32_t reason);
    void SendMachineSettings(const std::shared_ptr<flprocessconnector::IProcessConnector>& connection,
                             bool delayed);

    const std::shared_ptr<MachineSettingsAdapter> m_machineSettings;
    const std::shared_ptr<flinterprocessbase::IInterProcessNetwork> m_hub;
    const std::shared_ptr<IProcessConnectionRegistrar> m_registrar;
    const std::shared_ptr<SessionStateProvider> m_sessionStateProvider;
    const flversion::BuildVersion m_version;
};

}  // namespace flnetwork
