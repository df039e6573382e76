#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>

#include "Application/Shared/CGeneralSocket.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flshared {

// The user-interface side's command socket of one session. The session's network side runs behind the IPC
// channel: Send hands the session's commands to the IPC object for the network side, and the IPC layer puts
// the partner's commands into the socket's queue (PushReceived), from which Receive takes them.
//
// Sockets are registered process-wide under their session id (weakly: the registry never keeps one alive)
// so that the IPC layer can find a session's socket. States: 0 new (no id), 1 open (Register with a non-zero
// id), 2 closing, 3 closed (Close). Always owned by a shared pointer (Create).
//
// Any thread may use a socket: the state, the queue and the close reason change only under its mutex, and
// waiting receivers block on its condition; the registry has its own mutex, never taken while the socket's
// is held.
class CPseudoSocket : public CGeneralSocket, public std::enable_shared_from_this<CPseudoSocket> {
    struct PrivateTag {};

public:
    static constexpr int StateNew = 0;
    static constexpr int StateOpen = 1;
    static constexpr int StateClosing = 2;
    static constexpr int StateClosed = 3;

    // The socket-control command that carries the channel flag and the options to the network side.
    static constexpr uint8_t ControlCommandType = 13;
    static constexpr uint8_t ControlCommandClass = 2;
    static constexpr uint8_t ParamOption = 1;
    static constexpr uint8_t ParamInt64 = 2;
    static constexpr uint8_t ParamString = 3;
    static constexpr uint8_t ParamChannelFlag = 4;
    static constexpr uint8_t ParamUInt64 = 5;
    static constexpr uint8_t ParamBool = 6;
    static constexpr uint8_t ParamBytes = 7;

    // Parameters Send writes into a session command.
    static constexpr uint8_t ParamHasOwnerUid = 241;
    static constexpr uint8_t ParamOwnerUid = 242;
    static constexpr uint8_t ParamChannel = 251;
    static constexpr uint8_t ParamSocketId = 252;
    // The class Send gives a command that has none: session commands.
    static constexpr uint8_t DefaultCommandClass = 4;
    // The network side's process type, which receives the socket-control commands.
    static constexpr uint32_t NetworkProcessType = 1;

    explicit CPseudoSocket(PrivateTag);
    // Closes the socket (reason false).
    ~CPseudoSocket() override;

    CPseudoSocket(const CPseudoSocket&) = delete;
    CPseudoSocket& operator=(const CPseudoSocket&) = delete;

    // A new socket: state 0, id 0, enabled, empty queue.
    static std::shared_ptr<CPseudoSocket> Create();
    // The registered socket of the id, or empty when there is none or it is gone.
    static std::shared_ptr<CPseudoSocket> Find(uint32_t id);
    // Find, else Create and Register under the id.
    static std::shared_ptr<CPseudoSocket> GetOrCreate(uint32_t id);
    // Gives the socket the id, opens it and registers it under the id (replacing an older entry). Nothing
    // happens for id 0 or the socket's own id. The entry of an earlier id stays.
    static void Register(const std::shared_ptr<CPseudoSocket>& socket, uint32_t id);
    // Appends the command to the socket's queue and wakes every waiting receiver.
    static void PushReceived(const std::shared_ptr<CPseudoSocket>& socket, const flhelper::BCommand& command);

    // Tests only: forgets every registry entry.
    static void ResetRegistryForTests();

    int GetState() const;

    // Stores the flag, then sends the socket-control command with parameter 4 = the flag.
    void SetChannelFlag(bool value) override;
    bool GetChannelFlag() const override;
    // Each sends the socket-control command with parameter 1 = the option and the value's parameter (2, 3,
    // 7, 5, 6); an empty byte string sends no parameter 7. Neither the state nor the enabled flag counts.
    void SetOptionInt64(uint8_t option, int64_t value) override;
    void SetOptionString(uint8_t option, const std::wstring& value) override;
    void SetOptionBytes(uint8_t option, std::span<const uint8_t> value) override;
    void SetOptionUInt64(uint8_t option, uint64_t value) override;
    void SetOptionBool(uint8_t option, bool value) override;

    // False without an IPC object in the process-wide holder or when the socket is neither open nor
    // closing; true without sending when disabled. Otherwise gives a command without class the class 4,
    // sets 252 = the id and 251 = the channel, with a callback also 242 = the process owner's uid and
    // 241 = true, hands it to the IPC object for the target process type and returns true.
    bool Send(flhelper::BCommand& command, uint32_t channel, uint32_t targetProcessType, Callback callback,
              int callbackOption) override;
    int Receive(flhelper::BCommand& command, bool wait, std::chrono::milliseconds timeout) override;
    // Stores the reason; an open socket becomes closing, wakes its receivers, leaves the registry and is
    // closed. Always true.
    bool Close(bool reason) override;
    // Logs the old and the new value at 70.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    uint32_t GetId() const override;
    bool GetCloseReason() const override;
    void SetTag(int32_t tag) override;
    int32_t GetTag() const override;
    // Closing or closed.
    bool IsClosed() const override;
    void Idle() override;

private:
    void SendControlCommand(flhelper::BCommand& command) const;
    flhelper::BCommand MakeControlCommand() const;
    flhelper::BCommand MakeOptionCommand(uint8_t option) const;

    std::atomic<bool> m_enabled{true};
    std::atomic<int32_t> m_tag{0};
    std::atomic<bool> m_channelFlag{false};
    std::atomic<uint32_t> m_id{0};

    mutable flplatform::AnnotatedMutex m_mutex{"CPseudoSocket"};
    int m_state FL_GUARDED_BY(m_mutex) = StateNew;
    std::deque<flhelper::BCommand> m_queue FL_GUARDED_BY(m_mutex);
    bool m_closeReason FL_GUARDED_BY(m_mutex) = false;
    std::condition_variable_any m_received;
};

}  // namespace flshared
