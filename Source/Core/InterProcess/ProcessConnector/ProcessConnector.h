#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"
#include "Platform/LocalSocket/PeerCredentials.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {

// The common base of the connectors: keeps what the owner and the IPC authentication store with a
// connection, the byte counters and the event function. Always owned by a shared pointer: asynchronous
// work takes strong references from the weak self-reference, and an operation that needs one on a
// connector no shared pointer owns throws std::bad_weak_ptr.
//
// The fields may be read and written from any thread.
class ProcessConnector : public IProcessConnector, public std::enable_shared_from_this<ProcessConnector> {
public:
    // Told about connection events, with the connector that raised them. May be empty.
    using EventFunction = std::function<void(std::weak_ptr<ProcessConnector>, EventFuncError)>;

    ~ProcessConnector() override;

    int GetSessionValue() const override;
    void SetSessionValue(int value) override;
    int GetProcessId() const override;
    void SetProcessId(int processId) override;
    unsigned GetProcessType() const override;
    void SetProcessType(unsigned processType) override;
    int GetSessionId() const override;
    void SetSessionId(int sessionId) override;
    bool GetSessionFlag() const override;
    void SetSessionFlag(bool flag) override;
    bool IsStopped() const override;
    int GetIPCAuthStatus() const override;
    void SetBrokenConnectionDetection(bool on) override;
    void SetInitResponsePending(bool pending) override;
    bool IsInitResponsePending() const override;
    // Process id, process type, session id, session value and the connector itself; throws
    // std::bad_weak_ptr when no shared pointer owns the connector.
    ConnectedProcessInfo GetConnectedProcessInfo() override;
    void SetConnectedProcessInfoExtended(const ConnectedProcessInfoExtended& info) override;
    ConnectedProcessInfoExtended GetConnectedProcessInfoExtended() const override;
    // False: a connector kind classes no error as a broken connection unless it says otherwise.
    bool IsConnectionBrokenError(int error) const override;

    // 0 not started, 1 challenge sent, 2 authenticated, 3 failed (service side).
    void SetIPCAuthStatus(int status);
    // The running MD5 context of the IPC authentication, created and destroyed with the connector.
    const flhelper::MD5HashPtr& GetAuthHash() const { return m_authHash; }
    // Bytes of the channel: for a framed connector every frame byte, header included.
    uint64_t GetBytesSent() const;
    uint64_t GetBytesReceived() const;
    // IsConnectionBrokenError(error) while broken-connection detection is on; false while it is off.
    bool IsConnectionBroken(int error) const;
    // Who is at the other end as the kernel recorded it (pid, uid): set by the accept server for a connection
    // accepted on a local socket; nothing for intra-process connectors and client-side connectors.
    std::optional<flplatform::PeerCredentials> GetPeerCredentials() const;
    void SetPeerCredentials(const flplatform::PeerCredentials& credentials);

protected:
    explicit ProcessConnector(EventFunction eventFunction);

    // A copy of the event function (empty once cleared).
    EventFunction GetEventFunction() const;
    bool HasEventFunction() const;
    // Takes the event function out, leaving it empty, in one step under the lock: of callers racing to close,
    // exactly one gets it, so the close event is raised once.
    EventFunction TakeEventFunction();
    void SetStopped();
    void AddBytesSent(uint64_t count);
    void AddBytesReceived(uint64_t count);

private:
    mutable flplatform::AnnotatedMutex m_eventMutex{"ProcessConnector::m_eventMutex"};
    EventFunction m_eventFunction FL_GUARDED_BY(m_eventMutex);
    std::atomic<int> m_sessionValue{0};
    std::atomic<int> m_processId{0};
    std::atomic<unsigned> m_processType{0};
    std::atomic<int> m_sessionId{-1};
    std::atomic<bool> m_sessionFlag{false};
    std::atomic<int> m_ipcAuthStatus{0};
    const flhelper::MD5HashPtr m_authHash;
    std::atomic<uint64_t> m_bytesSent{0};
    std::atomic<uint64_t> m_bytesReceived{0};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_initResponsePending{true};
    mutable flplatform::AnnotatedMutex m_extendedMutex{"ProcessConnector::m_extendedMutex"};
    ConnectedProcessInfoExtended m_extended FL_GUARDED_BY(m_extendedMutex);
    std::atomic<bool> m_brokenConnectionDetection{true};
    mutable flplatform::AnnotatedMutex m_peerMutex{"ProcessConnector::m_peerMutex"};
    std::optional<flplatform::PeerCredentials> m_peerCredentials FL_GUARDED_BY(m_peerMutex);
};

}  // namespace flprocessconnector
