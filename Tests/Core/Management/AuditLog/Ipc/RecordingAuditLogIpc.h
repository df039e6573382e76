#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Core/InterProcess/ProcessConnector/RecordingProcessConnector.h"
#include "Core/Management/AuditLog/Ipc/IAuditLogIpc.h"
#include "Core/Management/AuditLog/Ipc/IAuditLogNetworkHub.h"

namespace fltest {

// The application's IPC object for audit-log tests: records sends (as FakeInterProcess does) and
// registrations, delivers commands to the registered handlers as the IPC object would (the sender's process
// type in parameter 243) and announces connecting processes.
class RecordingAuditLogIpc : public FakeInterProcess, public flauditlog::IAuditLogIpc {
public:
    struct Registration {
        uint8_t commandClass = 0;
        std::set<uint8_t> commandTypes;
        flinterprocessbase::PrioritizedHandler handler;
    };

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override {
        return FakeInterProcess::SendCommand(command, destinationMask, std::move(callback), timeoutSeconds,
                                             onlyToInitialised);
    }

    void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                         const flinterprocessbase::PrioritizedHandler& handler) override {
        std::lock_guard lock(m_mutex);
        m_registrations.push_back({commandClass, commandTypes, handler});
    }
    flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() override { return m_processConnected; }

    std::vector<Registration> Registrations() const {
        std::lock_guard lock(m_mutex);
        return m_registrations;
    }

    // Offers the command, from a process of `senderType` (0: no parameter 243), to the live handlers
    // registered for its class and type; true when one took it.
    bool Deliver(flhelper::BCommand command, uint32_t senderType) {
        if (senderType != 0) command.AddParamUInt32(243, senderType);
        auto shared = std::make_shared<flhelper::BCommand>(command);
        bool handled = false;
        for (const auto& registration : Registrations()) {
            if (registration.commandClass != command.GetCommandClass()) continue;
            if (registration.commandTypes.count(command.GetCommandType()) == 0) continue;
            if (const auto handler = registration.handler.handler.lock()) {
                handled = handler->HandleIpcCommand(shared) || handled;
            }
        }
        return handled;
    }

    void ConnectProcess(uint32_t processType) { m_processConnected.Emit(processType); }

private:
    mutable std::mutex m_mutex;
    std::vector<Registration> m_registrations;
    flstd::DirectSignal<void(uint32_t)> m_processConnected;
};

// The network side's hub for audit-log tests: records registrations.
class RecordingAuditLogHub : public flauditlog::IAuditLogNetworkHub {
public:
    struct Registration {
        uint8_t commandClass = 0;
        std::set<uint8_t> commandTypes;
        HandlerEntry entry;
    };

    void RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                const HandlerEntry& entry) override {
        registrations.push_back({commandClass, commandTypes, entry});
    }

    std::vector<Registration> registrations;
};

// The audit-log tests' name for the recording connector.
using RecordingConnector = RecordingProcessConnector;

}  // namespace fltest
