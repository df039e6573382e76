#include "Platform/Power/RecordingPowerManagement.h"

#include "Platform/Threads/MutexLock.h"

namespace flplatform {

std::optional<uint64_t> RecordingPowerManagement::BeginActivity(uint64_t options, const std::string& reason) {
    MutexLock lock(m_mutex);
    m_calls.push_back({"begin", options, reason});
    return ++m_lastId;
}

void RecordingPowerManagement::EndActivity(uint64_t token) {
    MutexLock lock(m_mutex);
    m_calls.push_back({"end", token, {}});
}

bool RecordingPowerManagement::DeclareUserActivity(const std::string& name, UserActivityKind kind,
                                                   uint32_t& assertionId) {
    MutexLock lock(m_mutex);
    m_calls.push_back({"declare", assertionId, name});
    m_lastKind = kind;
    if (m_declarationsFail) return false;
    assertionId = static_cast<uint32_t>(++m_lastId);
    return true;
}

void RecordingPowerManagement::SetDeclarationsFail(bool fail) {
    MutexLock lock(m_mutex);
    m_declarationsFail = fail;
}

std::vector<RecordingPowerManagement::Call> RecordingPowerManagement::Calls() const {
    MutexLock lock(m_mutex);
    return m_calls;
}

std::optional<IPowerManagement::UserActivityKind> RecordingPowerManagement::LastKind() const {
    MutexLock lock(m_mutex);
    return m_lastKind;
}

}  // namespace flplatform
