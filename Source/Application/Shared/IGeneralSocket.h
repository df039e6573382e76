#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flshared {

// A session's command socket as the login and feature code of the user-interface side sees it: commands to
// the partner go out through Send, the partner's commands come in through Receive, and the options of the
// network side's socket are set through the Set* operations.
class IGeneralSocket {
public:
    using Callback = flinterprocessbase::IInterProcessBase::ResultCallback;

    // What Receive answers.
    static constexpr int ReceiveNew = 0;
    static constexpr int ReceiveCommand = 1;
    static constexpr int ReceiveClosing = 2;
    static constexpr int ReceiveClosed = 3;
    static constexpr int ReceiveNothing = 4;

    virtual ~IGeneralSocket();

    virtual void SetChannelFlag(bool value) = 0;
    virtual bool GetChannelFlag() const = 0;
    virtual void SetOptionInt64(uint8_t option, int64_t value) = 0;
    virtual void SetOptionString(uint8_t option, const std::wstring& value) = 0;
    virtual void SetOptionBytes(uint8_t option, std::span<const uint8_t> value) = 0;
    virtual void SetOptionUInt64(uint8_t option, uint64_t value) = 0;
    virtual void SetOptionBool(uint8_t option, bool value) = 0;
    // Sends the command on the channel to the process type; the callback (may be empty) gets the answer.
    // The callback option is handed through to the IPC object as the answer's time-out in seconds.
    virtual bool Send(flhelper::BCommand& command, uint32_t channel, uint32_t targetProcessType,
                      Callback callback, int callbackOption) = 0;
    // One received command into `command` (ReceiveCommand), or what the socket's state answers. With `wait`
    // set, an empty open socket waits for a command or its closing, at most `timeout` unless that is zero.
    virtual int Receive(flhelper::BCommand& command, bool wait, std::chrono::milliseconds timeout) = 0;
    virtual bool Close(bool reason) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual uint32_t GetId() const = 0;
    virtual bool GetCloseReason() const = 0;
    virtual void SetTag(int32_t tag) = 0;
    virtual int32_t GetTag() const = 0;
    virtual bool IsClosed() const = 0;
    virtual void Idle() = 0;
};

}  // namespace flshared
