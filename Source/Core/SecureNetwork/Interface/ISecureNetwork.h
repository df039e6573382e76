#pragma once

#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>

#include "Core/Helper/Command/BCommand.h"

namespace flsecurenetwork {

// The secure network as the rest of the client sees it: the encrypted channel to the servers and to other
// processes. Implementations are the network's own and the inter-process one; callers reach the current
// one through flclientbase::GetGlobalSecureNetwork.
class ISecureNetwork {
public:
    // Called once per send: a success code (value 0) and the target's answer, or an error of the
    // "SecureNetwork" category (GetSecureNetworkErrorCategory) and an empty command.
    using SendCompletion =
        std::function<void(const boost::system::error_code& error, const flhelper::BCommand& answer)>;

    virtual ~ISecureNetwork();

    // Serialises the command and sends it to the target id as a command payload. The completion, when not
    // empty, is called exactly once with the result, on the channel's thread; callers that keep state until
    // the completion (such as a one-batch-in-flight sender) rely on that.
    virtual void SendBCommand(uint32_t targetId, const flhelper::BCommand& command,
                              SendCompletion completion) = 0;

protected:
    ISecureNetwork() = default;
    ISecureNetwork(const ISecureNetwork&) = default;
    ISecureNetwork& operator=(const ISecureNetwork&) = default;
};

}  // namespace flsecurenetwork
