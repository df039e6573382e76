#pragma once

namespace flhelper {
class BCommand;
}

namespace flclientbase {

// Waits for the answer to a command that expects a reply; told exactly once how the wait ended.
class IBCommandCallback {
public:
    IBCommandCallback() = default;
    IBCommandCallback(const IBCommandCallback&) = delete;
    IBCommandCallback& operator=(const IBCommandCallback&) = delete;
    virtual ~IBCommandCallback() = default;

    // No reply came within the time-out.
    virtual void OnTimeout() = 0;
    // The request was abandoned (shut down, peer gone, target not running).
    virtual void OnFailure() = 0;
    // The reply arrived.
    virtual void OnReply(const flhelper::BCommand& reply) = 0;
    // The process type (or types, as a mask) the command went to; 0 for commands to the master.
    virtual int GetProcessTypes() const = 0;
};

}  // namespace flclientbase
