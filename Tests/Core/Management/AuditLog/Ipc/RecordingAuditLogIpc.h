#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Core/InterProcess/ProcessConnector/RecordingProcessConnector.h"
#include "Core/Management/AuditLog/Ipc/IAuditLogNetworkHub.h"

namespace fltest {

// The application's IPC object for audit-log tests: records sends and registrations (as FakeInterProcess
// does), delivers commands to the registered handlers as the IPC object would (the sender's process type in
// parameter 243) and announces connecting processes (ConnectProcess).
class RecordingAuditLogIpc : public FakeInterProcess {
public:
    // Offers the command, from a process of `senderType` (0: no parameter 243), to the live handlers
    // registered for its class and type; true when one took it.
    bool Deliver(flhelper::BCommand command, uint32_t senderType) {
        if (senderType != 0) command.AddParamUInt32(243, senderType);
        auto shared = std::make_shared<flhelper::BCommand>(command);
        bool handled = false;
        for (const auto& registration : Registrations()) {
            if (registration.isDefault || registration.commandClass != command.GetCommandClass()) continue;
            if (registration.commandTypes.count(command.GetCommandType()) == 0) continue;
            if (const auto handler = registration.handler.handler.lock()) {
                handled = handler->HandleIpcCommand(shared) || handled;
            }
        }
        return handled;
    }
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
