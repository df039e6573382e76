#pragma once

#include <memory>

#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcFacade.h"

namespace MDv2 {

// The facade over the application's inter-process object. It holds the object weakly: once the object is
// gone, requests are dropped silently and registrations come back empty.
class ManagedDeviceIpcFacade : public Dependencies::IManagedDeviceIpcFacade {
public:
    explicit ManagedDeviceIpcFacade(
        const std::shared_ptr<flinterprocessbase::IInterProcessBase>& interProcess);

    // Sent with no time limit and without first asking whether the target runs: the answer function fires
    // once the service answers or the channel gives the request up.
    void SendCommand(flhelper::BCommand& command, uint32_t processMask, AnswerFunction answer) override;

    // Registered at priority 4.
    std::shared_ptr<flinterprocessbase::IIpcCommandHandler> RegisterCommandHandler(
        uint8_t commandClass, const std::set<uint8_t>& commandTypes,
        std::weak_ptr<Dependencies::IManagedDeviceIpcCommandHandler> handler) override;

    static constexpr int32_t HandlerPriority = 4;

private:
    std::weak_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
};

}  // namespace MDv2
