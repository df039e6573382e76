#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/CommandDispatcher.h"

namespace fltest {

// What the concrete IPC objects of the tests share, over either layer (`Base` is the IPC object or a layer
// derived from it): the dispatcher map of the user-interface process (classes 1, 2, 3, 4, 6, 12, 26, 56,
// 110), classes 3, 4, 6, 12 and 26 handed to their dispatchers, the subclass slots recorded by name, and
// an EventConnectFailed that sets the initialisation event to 4, as the user-interface object does when it
// gives up. The protected operations tests drive are opened.
template <class Base>
class RecordingIpcObject : public Base {
public:
    RecordingIpcObject(uint32_t ownProcessType, const flversion::BuildVersion& version)
        : Base(ownProcessType, version) {
        for (uint8_t commandClass : {1, 2, 3, 4, 6, 12, 26, 56, 110}) {
            this->Dispatchers()[commandClass] = std::make_shared<flinterprocessbase::IpcCommandDispatcher>();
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

    using Base::DedicatedStrand;
    using Base::MakeEventFunction;
    using Base::ReceivedInitIpcResponse;
    using Base::ResetForNewConnection;
    using Base::ResetInitialisationEvent;
    using Base::SetInitialisationEvent;
    using Base::SetState;
    using Base::SharedStrand;
    using Base::StoreConnector;
    using Base::WaitForInitialisationEvent;

protected:
    void TerminateProcess() override { Record("TerminateProcess"); }
    void EventConnectFailed() override {
        Record("EventConnectFailed");
        this->SetInitialisationEvent(4);
    }
    void EventReadFailed() override { Record("EventReadFailed"); }
    uint32_t ReservedConstant() const override { return 0; }
    void OnShutdownIPC() override { Record("OnShutdownIPC"); }
    void OnProcessType4Initialised() override { Record("OnProcessType4Initialised"); }
    void OnPeerInitialised() override { Record("OnPeerInitialised"); }

    void ProcessClass3Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass4Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass6Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass12Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }
    void ProcessClass26Command(std::shared_ptr<flhelper::BCommand> command) override { Dispatch(command); }

    void Dispatch(const std::shared_ptr<flhelper::BCommand>& command) {
        this->DispatchToCommandClass(command);
    }
    void Record(std::string hook) {
        std::lock_guard lock(m_mutex);
        m_hooks.push_back(std::move(hook));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_hooks;
};

}  // namespace fltest
