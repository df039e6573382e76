#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/IpcCommandHandlerBase.h"
#include "Core/InterProcess/Base/IpcCommandTypeFilter.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Peers/FakeSecureNetworkIpcAdapter.h"

namespace fltest {

// The user-interface process's IPC object joined to the network side's secure-network adapter in the same
// thread: what the process sends to type 1 is recorded and handed to the adapter (unless refused), and what
// the adapter sends to type 2 is dispatched to the class-1 handlers registered here, as the IPC object's
// dispatcher does (lowest priority first, until one takes it).
class LoopbackInterProcess : public FakeInterProcess {
public:
    static constexpr uint32_t UserInterface = UserInterfaceProcessType;

    LoopbackInterProcess()
        : adapter([this](uint32_t processType, flhelper::BCommand command) {
              if (processType == UserInterface) Dispatch(std::move(command));
          }) {}

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override {
        const uint32_t id = FakeInterProcess::SendCommand(command, destinationMask, std::move(callback),
                                                          timeoutSeconds, onlyToInitialised);
        if (id != 0 && (destinationMask & ServiceProcessType) != 0)
            adapter.HandleIpcCommand(UserInterface, command);
        return id;
    }

    // Hands the command to the handlers registered for its class and type.
    void Dispatch(flhelper::BCommand command) {
        const auto shared = std::make_shared<flhelper::BCommand>(std::move(command));
        std::multiset<flinterprocessbase::PrioritizedHandler> handlers;
        for (const auto& registration : Registrations()) {
            if (registration.commandClass != shared->GetCommandClass()) continue;
            if (!registration.isDefault && registration.commandTypes.count(shared->GetCommandType()) == 0)
                continue;
            handlers.insert(registration.handler);
        }
        for (const auto& entry : handlers) {
            if (const auto handler = entry.handler.lock(); handler && handler->HandleIpcCommand(shared))
                return;
        }
    }

    FakeSecureNetworkIpcAdapter adapter;
};

// The class-1 handler of the user-interface process that hands acknowledgements (type 76) and deliveries
// (type 80) to the process's secure network, as the user-interface IPC object does.
class SecureNetworkCommandRouter : public flinterprocessbase::IpcCommandHandlerBase {
public:
    static std::shared_ptr<SecureNetworkCommandRouter> Create(
        const std::shared_ptr<flinterprocessbase::IInterProcessBase>& ipc) {
        auto router = std::make_shared<SecureNetworkCommandRouter>();
        router->Register(router, ipc);
        return router;
    }

    void GetCommandMap(CommandMap& commandMap) override {
        const flshared::IpcCommandTypeFilter filter{flinterprocessbase::SecureNetwork::TypeAcknowledge,
                                                    flinterprocessbase::SecureNetwork::TypeDelivery};
        commandMap[flinterprocessbase::SecureNetwork::CommandClass].insert(
            static_cast<flshared::IpcCommandTypeFilter::value_type>(filter));
    }

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override {
        if (command->GetCommandType() == flinterprocessbase::SecureNetwork::TypeAcknowledge) {
            if (const auto secureNetwork = flinterprocessbase::SecureNetwork::GetExistingInstance())
                secureNetwork->HandleAcknowledge(*command);
            return true;
        }
        flinterprocessbase::SecureNetwork::GetInstance()->HandleBCmdCallback(*command);
        return true;
    }
};

}  // namespace fltest
