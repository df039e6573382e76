#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/Object/InterProcessBase.h"

namespace fltest {

// A concrete IPC object for tests: the dispatcher map of the user-interface process (classes 1, 2, 3, 4,
// 6, 12, 26, 56, 110), class hooks that hand their commands to the dispatchers, and the subclass slots
// recorded by name. Its EventConnectFailed sets the initialisation event to 4, as the user-interface
// object does when it gives up.
class TestInterProcess : public flinterprocessbase::InterProcessBase {
public:
    TestInterProcess(uint32_t ownProcessType, const flversion::BuildVersion& version)
        : InterProcessBase(ownProcessType, version) {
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

    // Opens the subclass's protected operations to the tests.
    using InterProcessBase::ConnectionLostSignal;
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

    std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override { return nullptr; }

    // Routes Control_InitIPC_Response to ReceivedInitIpcResponse, as the shared layer does.
    void RouteInitResponses(bool route) { m_routeInitResponses = route; }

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
    void OnInitialised() override { Record("OnInitialised"); }

    void ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command) override {
        Record("ProcessControlCommand:" + std::to_string(command->GetCommandType()));
        if (m_routeInitResponses && command->GetCommandType() == 2) {
            ReceivedInitIpcResponse(std::move(command));
            return;
        }
        InterProcessBase::ProcessControlCommand(std::move(command));
    }
    void ProcessClass2Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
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
    std::atomic<bool> m_routeInitResponses{false};
};

}  // namespace fltest
