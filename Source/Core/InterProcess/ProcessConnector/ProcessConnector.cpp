#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flprocessconnector {

ProcessConnector::ProcessConnector(EventFunction eventFunction)
    : m_eventFunction(std::move(eventFunction)), m_authHash(flhelper::CreateMD5Hash()) {}

ProcessConnector::~ProcessConnector() = default;

int ProcessConnector::GetSessionValue() const { return m_sessionValue.load(); }
void ProcessConnector::SetSessionValue(int value) { m_sessionValue.store(value); }
int ProcessConnector::GetProcessId() const { return m_processId.load(); }
void ProcessConnector::SetProcessId(int processId) { m_processId.store(processId); }
unsigned ProcessConnector::GetProcessType() const { return m_processType.load(); }
void ProcessConnector::SetProcessType(unsigned processType) { m_processType.store(processType); }
int ProcessConnector::GetSessionId() const { return m_sessionId.load(); }
void ProcessConnector::SetSessionId(int sessionId) { m_sessionId.store(sessionId); }
bool ProcessConnector::GetSessionFlag() const { return m_sessionFlag.load(); }
void ProcessConnector::SetSessionFlag(bool flag) { m_sessionFlag.store(flag); }
bool ProcessConnector::IsStopped() const { return m_stopped.load(); }
int ProcessConnector::GetIPCAuthStatus() const { return m_ipcAuthStatus.load(); }
void ProcessConnector::SetBrokenConnectionDetection(bool on) { m_brokenConnectionDetection.store(on); }
void ProcessConnector::SetInitResponsePending(bool pending) { m_initResponsePending.store(pending); }
bool ProcessConnector::IsInitResponsePending() const { return m_initResponsePending.load(); }

ConnectedProcessInfo ProcessConnector::GetConnectedProcessInfo() {
    ConnectedProcessInfo info;
    info.processId = GetProcessId();
    info.processType = GetProcessType();
    info.sessionId = GetSessionId();
    info.sessionValue = static_cast<uint32_t>(GetSessionValue());
    info.connector = shared_from_this();
    return info;
}

void ProcessConnector::SetConnectedProcessInfoExtended(const ConnectedProcessInfoExtended& info) {
    flplatform::MutexLock lock(m_extendedMutex);
    m_extended = info;
}

ConnectedProcessInfoExtended ProcessConnector::GetConnectedProcessInfoExtended() const {
    flplatform::MutexLock lock(m_extendedMutex);
    return m_extended;
}

bool ProcessConnector::IsConnectionBrokenError(int /*error*/) const { return false; }

void ProcessConnector::SetIPCAuthStatus(int status) { m_ipcAuthStatus.store(status); }
uint64_t ProcessConnector::GetBytesSent() const { return m_bytesSent.load(); }
uint64_t ProcessConnector::GetBytesReceived() const { return m_bytesReceived.load(); }

bool ProcessConnector::IsConnectionBroken(int error) const {
    return m_brokenConnectionDetection.load() && IsConnectionBrokenError(error);
}

ProcessConnector::EventFunction ProcessConnector::GetEventFunction() const {
    flplatform::MutexLock lock(m_eventMutex);
    return m_eventFunction;
}

bool ProcessConnector::HasEventFunction() const {
    flplatform::MutexLock lock(m_eventMutex);
    return static_cast<bool>(m_eventFunction);
}

ProcessConnector::EventFunction ProcessConnector::TakeEventFunction() {
    flplatform::MutexLock lock(m_eventMutex);
    return std::exchange(m_eventFunction, nullptr);
}

std::optional<flplatform::PeerCredentials> ProcessConnector::GetPeerCredentials() const {
    flplatform::MutexLock lock(m_peerMutex);
    return m_peerCredentials;
}

void ProcessConnector::SetPeerCredentials(const flplatform::PeerCredentials& credentials) {
    flplatform::MutexLock lock(m_peerMutex);
    m_peerCredentials = credentials;
}

void ProcessConnector::SetStopped() { m_stopped.store(true); }
void ProcessConnector::AddBytesSent(uint64_t count) { m_bytesSent.fetch_add(count); }
void ProcessConnector::AddBytesReceived(uint64_t count) { m_bytesReceived.fetch_add(count); }

}  // namespace flprocessconnector
