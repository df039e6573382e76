#pragma once

#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfo.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfoExtended.h"

namespace flasyncwrapper {
class IStrand;
}

namespace flprocessconnector {

// One end of a command channel between two IPC endpoints. It carries commands both ways and tells its
// owner about connection events through one event function (see ProcessConnector). Connection problems are
// reported through events, never by exceptions.
class IProcessConnector {
public:
    // What the event function is told.
    enum EventFuncError {
        // The connection is established, or received commands are waiting (GetNextCommand until empty).
        EventFuncError_None = 0,
        // The connect failed with an error that is not classed as a broken connection.
        EventFuncError_ConnectFailed = 1,
        // A read or write failed, or a malformed frame arrived.
        EventFuncError_ReadFailed = 2,
        // The peer closed the connection, or the pair was stopped.
        EventFuncError_Closed = 3,
        // An error classed as a broken connection (IsConnectionBrokenError).
        EventFuncError_ConnectionBroken = 4,
    };

    // The kinds of connector. Users also test for 3, a kind this system never creates.
    enum ProcessConnectorType {
        ProcessConnectorType_Tcp = 1,
        ProcessConnectorType_Intra = 2,
    };

    IProcessConnector() = default;
    IProcessConnector(const IProcessConnector&) = delete;
    IProcessConnector& operator=(const IProcessConnector&) = delete;
    virtual ~IProcessConnector();

    // Hands the command to the channel; false when it could not be handed over. Any thread.
    virtual bool SendCommand(const flhelper::BCommand& command) = 0;
    virtual void Stop() = 0;

    virtual int GetSessionValue() const = 0;
    virtual void SetSessionValue(int value) = 0;
    virtual int GetProcessId() const = 0;
    virtual void SetProcessId(int processId) = 0;
    virtual unsigned GetProcessType() const = 0;
    virtual void SetProcessType(unsigned processType) = 0;
    virtual int GetSessionId() const = 0;
    virtual void SetSessionId(int sessionId) = 0;
    virtual bool GetSessionFlag() const = 0;
    virtual void SetSessionFlag(bool flag) = 0;
    virtual bool IsStopped() const = 0;
    virtual int GetIPCAuthStatus() const = 0;
    virtual void SetBrokenConnectionDetection(bool on) = 0;
    virtual void SetInitResponsePending(bool pending) = 0;
    virtual bool IsInitResponsePending() const = 0;
    virtual ConnectedProcessInfo GetConnectedProcessInfo() = 0;
    virtual void SetConnectedProcessInfoExtended(const ConnectedProcessInfoExtended& info) = 0;
    virtual ConnectedProcessInfoExtended GetConnectedProcessInfoExtended() const = 0;

    // The next complete received command, or nothing.
    virtual std::shared_ptr<flhelper::BCommand> GetNextCommand() = 0;
    // Ends the connection; raises `event` once unless it is EventFuncError_None, and no event after it.
    virtual void CloseConnection(EventFuncError event) = 0;
    virtual ProcessConnectorType GetType() const = 0;
    // The strand the connector's events run on, for the owner's own work beside them.
    virtual std::shared_ptr<flasyncwrapper::IStrand> GetStrand() const = 0;
    // Whether the platform error number `error` means a broken connection.
    virtual bool IsConnectionBrokenError(int error) const = 0;
};

}  // namespace flprocessconnector
