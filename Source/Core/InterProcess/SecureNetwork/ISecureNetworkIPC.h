#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/SecureNetwork/Interface/Context.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/SecureNetwork/Interface/SecureNetworkData.h"

namespace flsecurenetwork {
class ISecureNetworkTransport;
}

namespace flinterprocessbase {

class NetworkCallbackHandleBase;

// The secure channel as a process reaches it when the channel itself lives in another process: sends to a
// client id with an acknowledgement, and registrations for received commands of one command class.
class ISecureNetworkIPC : public flsecurenetwork::ISecureNetwork {
public:
    // Gets every received command of the registered class; runs on the IPC object's receive thread.
    using ReceiveCallback = std::function<void(flsecurenetwork::SecureNetworkData data)>;

    ~ISecureNetworkIPC() override;

    // Sends the bytes as a payload of the type (2: a serialised command) to the client id.
    virtual void SendPayload(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                             SendCompletion completion) = 0;
    // The same with the packet's context (its send time-out, SendTimeoutKey, is honoured).
    virtual void SendPacket(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                            SendCompletion completion, const flsecurenetwork::Context& context) = 0;
    // The transport under this secure network; none in a process that reaches the channel over IPC.
    virtual std::shared_ptr<flsecurenetwork::ISecureNetworkTransport> GetTransport() = 0;
    // Registers the callback for received commands of the class. The registration lasts until the returned
    // handle is released or destroyed; an empty handle when it could not be made.
    virtual std::shared_ptr<NetworkCallbackHandleBase> RegisterBCommandCallback(uint8_t commandClass,
                                                                                ReceiveCallback callback) = 0;

protected:
    ISecureNetworkIPC() = default;
};

}  // namespace flinterprocessbase
