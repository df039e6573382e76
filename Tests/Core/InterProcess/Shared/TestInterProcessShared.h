#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/InterProcess/Shared/InterProcessShared.h"

namespace fltest {

// A concrete shared-layer IPC object for tests, shaped like the user-interface object: the dispatcher map
// of the user-interface process (classes 1, 2, 3, 4, 6, 12, 26, 56, 110); class 1 type 76 goes to the
// secure network's HandleAcknowledge, other control commands are offered to the class-1 dispatcher first
// and fall back to the shared layer; class 2 is offered to its dispatcher and always reaches the shared
// layer's handler (which acts on type 4 only); the other classes go to their dispatchers. The subclass
// slots are recorded by name; its EventConnectFailed sets the initialisation event to 4, as the
// user-interface object does when it gives up.
class TestInterProcessShared : public flshared::InterProcessShared {
public:
    TestInterProcessShared(uint32_t ownProcessType, const flversion::BuildVersion& version)
        : InterProcessShared(ownProcessType, version) {
        for (uint8_t commandClass : {1, 2, 3, 4, 6, 12, 26, 56, 110}) {
            Dispatchers()[commandClass] = std::make_shared<flinterprocessbase::IpcCommandDispatcher>();
        }
    }

    std::vector<std::string> Hooks() const {
        std::lock_guard lock(m_mutex);
        return m_hooks;
    }
    bool HookRan(const std::string& name) const {
        for (const auto& hook : Hooks())
            if (hook == name) return true;
        return false;
    }

    // Opens the protected operations to the tests.
    using InterProcessBase::DedicatedStrand;
    using InterProcessBase::MakeEventFunction;
    using InterProcessBase::ReceivedInitIpcResponse;
    using InterProcessBase::ResetForNewConnection;
    using InterProcessBase::ResetInitialisationEvent;
    using InterProcessBase::SetInitialisationEvent;
    using InterProcessBase::SetState;
    using InterProcessBase::SharedStrand;
    using InterProcessBase::StoreConnector;
    using InterProcessBase::WaitForInitialisationEvent;
    using InterProcessShared::CloseSessionSocket;
    using InterProcessShared::GetWorkerThread;
    using InterProcessShared::ReapplyLogSettings;
    using InterProcessShared::SetWorkerThread;

    std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override {
        return flinterprocessbase::SecureNetwork::GetExistingInstance();
    }

protected:
    void TerminateProcess() override { Record("TerminateProcess"); }
    void EventConnectFailed() override {
        Record("EventConnectFailed");
        SetInitialisationEvent(4);
    }
    void EventReadFailed() override { Record("EventReadFailed"); }
    uint32_t ReservedConstant() const override { return 0; }
    void OnShutdownIPC() override { Record("OnShutdownIPC"); }
    void OnProcessType4Initialised() override { Record("OnProcessType4Initialised"); }
    void OnPeerInitialised() override { Record("OnPeerInitialised"); }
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
    void ProcessClass3Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass4Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass6Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass12Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass26Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }

private:
    void Dispatch(const std::shared_ptr<flhelper::BCommand>& command) { DispatchToCommandClass(command); }
    void Record(std::string hook) {
        std::lock_guard lock(m_mutex);
        m_hooks.push_back(std::move(hook));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_hooks;
};

}  // namespace fltest
