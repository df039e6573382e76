#pragma once

#include <cstdint>
#include <memory>

#include "Application/Shared/CPseudoSocket.h"
#include "Application/Shared/IBCommandSender.h"

namespace flshared {

// Lets the login code send commands to the network side through a session's pseudo socket.
class NetworkCommandSender : public flcommandbroker::IBCommandSender {
public:
    // The channel value the sender's commands carry in parameter 251.
    static constexpr uint32_t Channel = 136;

    explicit NetworkCommandSender(std::shared_ptr<CPseudoSocket> socket);
    ~NetworkCommandSender() override;

    NetworkCommandSender(const NetworkCommandSender&) = delete;
    NetworkCommandSender& operator=(const NetworkCommandSender&) = delete;

    // The socket's Send on channel 136 to the network side (process type 1), without time-out; false
    // without a socket.
    bool SendCommand(flhelper::BCommand& command, Callback callback) override;
    // The socket's flag; false without a socket.
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;

private:
    std::shared_ptr<CPseudoSocket> m_socket;
};

}  // namespace flshared
