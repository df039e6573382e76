#pragma once

#include <cstdint>
#include <functional>

#include "Core/Management/ClientBase/Callbacks/IBCommandCallback.h"

namespace flclientbase {

// The answer callback as one function of (command, result): the reply with Received, an empty command with
// Timeout or Failed.
class BCommandCallback : public IBCommandCallback {
public:
    enum class CallbackResult : uint8_t {
        Received = 0,  // the reply arrived; the command is the reply
        Timeout = 1,   // no reply within the time-out; the command is empty
        Failed = 2,    // the request was abandoned; the command is empty
    };
    using Function = std::function<void(const flhelper::BCommand&, CallbackResult)>;

    // An empty function makes every outcome do nothing.
    BCommandCallback(Function function, int processTypes);

    void OnTimeout() override;
    void OnFailure() override;
    void OnReply(const flhelper::BCommand& reply) override;
    int GetProcessTypes() const override;

private:
    const Function m_function;
    const int m_processTypes;
};

}  // namespace flclientbase
