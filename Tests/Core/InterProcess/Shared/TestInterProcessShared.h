#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/InterProcess/Object/RecordingIpcObject.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/InterProcess/Shared/InterProcessShared.h"

namespace fltest {

// A concrete shared-layer IPC object for tests, shaped like the user-interface object: the shared test
// object (dispatcher map, recorded slots) over the shared layer; class 1 type 76 goes to the secure
// network's HandleAcknowledge, other control commands are offered to the class-1 dispatcher first and fall
// back to the shared layer; class 2 is offered to its dispatcher and always reaches the shared layer's
// handler (which acts on type 4 only).
class TestInterProcessShared : public RecordingIpcObject<flshared::InterProcessShared> {
public:
    using RecordingIpcObject::RecordingIpcObject;

    using InterProcessShared::CloseSessionSocket;
    using InterProcessShared::GetWorkerThread;
    using InterProcessShared::ReapplyLogSettings;
    using InterProcessShared::SetWorkerThread;

    std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override {
        return flinterprocessbase::SecureNetwork::GetExistingInstance();
    }

protected:
    void OnInitialised() override {
        Record("OnInitialised");
        InterProcessShared::OnInitialised();
    }

    void ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command) override {
        Record("ProcessControlCommand:" + std::to_string(command->GetCommandType()));
        if (command->GetCommandType() == flinterprocessbase::SecureNetwork::TypeAcknowledge) {
            flinterprocessbase::SecureNetwork::GetInstance()->HandleAcknowledge(*command);
            return;
        }
        if (DispatchToCommandClass(command)) return;
        InterProcessShared::ProcessControlCommand(std::move(command));
    }
    void ProcessClass2Command(std::shared_ptr<flhelper::BCommand> command) override {
        DispatchToCommandClass(command);
        InterProcessShared::ProcessClass2Command(std::move(command));
    }
    void ProcessClass13Command(std::shared_ptr<flhelper::BCommand> command) override {
        Record("ProcessClass13Command:" + std::to_string(command->GetCommandType()));
        InterProcessShared::ProcessClass13Command(std::move(command));
    }
    void ReceivedDisconnectIPC(std::shared_ptr<flhelper::BCommand> command) override {
        Record("ReceivedDisconnectIPC");
        InterProcessShared::ReceivedDisconnectIPC(std::move(command));
    }
};

}  // namespace fltest
