#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/InterProcess/Object/InterProcessBase.h"
#include "Core/InterProcess/Object/RecordingIpcObject.h"

namespace fltest {

// A concrete IPC object for tests over the base layer: the shared test object (dispatcher map, recorded
// slots), class 1 and 2 hooks that hand their commands to the dispatchers, no secure network, and
// Control_InitIPC_Response routed to ReceivedInitIpcResponse on request, as the shared layer does.
class TestInterProcess : public RecordingIpcObject<flinterprocessbase::InterProcessBase> {
public:
    using RecordingIpcObject::RecordingIpcObject;

    using InterProcessBase::ConnectionLostSignal;

    std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override { return nullptr; }

    // Routes Control_InitIPC_Response to ReceivedInitIpcResponse, as the shared layer does.
    void RouteInitResponses(bool route) { m_routeInitResponses = route; }

protected:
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

private:
    std::atomic<bool> m_routeInitResponses{false};
};

}  // namespace fltest
