#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcCommandHandler.h"

namespace MDv2::Dependencies {

// The managed-device code's only way to the inter-process channel: sending requests to the service and
// receiving the commands it sends unasked.
class IManagedDeviceIpcFacade {
public:
    using AnswerFunction = std::function<void(const flhelper::BCommand&)>;

    IManagedDeviceIpcFacade() = default;
    IManagedDeviceIpcFacade(const IManagedDeviceIpcFacade&) = delete;
    IManagedDeviceIpcFacade& operator=(const IManagedDeviceIpcFacade&) = delete;
    virtual ~IManagedDeviceIpcFacade();

    // Sends the command to the processes of the mask. The answer function (may be empty) is called once
    // with the answer, or with an empty command when the channel abandons the request; never when nothing
    // could be sent.
    virtual void SendCommand(flhelper::BCommand& command, uint32_t processMask, AnswerFunction answer) = 0;

    // Offers received commands of the class and of one of the types to the handler, which is held weakly.
    // The registration lasts as long as the caller keeps the returned reference; empty when nothing could
    // be registered.
    virtual std::shared_ptr<flinterprocessbase::IIpcCommandHandler> RegisterCommandHandler(
        uint8_t commandClass, const std::set<uint8_t>& commandTypes,
        std::weak_ptr<IManagedDeviceIpcCommandHandler> handler) = 0;
};

}  // namespace MDv2::Dependencies
