#include "Platform/Authorization/InMemoryAuthorizationRightsStore.h"

namespace flplatform {

int32_t InMemoryAuthorizationRightsStore::GetRight(const std::string& right, Json::Value& definition) {
    std::lock_guard<std::mutex> lock(m_mutex);
    definition = Json::Value();
    if (m_readStatus != kSuccess) return m_readStatus;
    const auto found = m_rights.find(right);
    if (found == m_rights.end()) return kRightNotFound;
    definition = found->second;
    return kSuccess;
}

int32_t InMemoryAuthorizationRightsStore::CreateAuthorization() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_createStatus != kSuccess) return m_createStatus;
    ++m_openAuthorizations;
    return kSuccess;
}

int32_t InMemoryAuthorizationRightsStore::SetRight(const std::string& right, const Json::Value& definition) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_writeStatus != kSuccess) return m_writeStatus;
    m_rights[right] = definition;
    ++m_writes;
    return kSuccess;
}

void InMemoryAuthorizationRightsStore::FreeAuthorization() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_openAuthorizations > 0) --m_openAuthorizations;
}

bool InMemoryAuthorizationRightsStore::PluginBundleExists(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastBundlePath = path;
    return m_bundleExists;
}

void InMemoryAuthorizationRightsStore::PutRight(const std::string& right, const Json::Value& definition) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rights[right] = definition;
}

std::optional<Json::Value> InMemoryAuthorizationRightsStore::Right(const std::string& right) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_rights.find(right);
    if (found == m_rights.end()) return std::nullopt;
    return found->second;
}

void InMemoryAuthorizationRightsStore::SetReadStatus(int32_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readStatus = status;
}

void InMemoryAuthorizationRightsStore::SetWriteStatus(int32_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeStatus = status;
}

void InMemoryAuthorizationRightsStore::SetCreateStatus(int32_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_createStatus = status;
}

void InMemoryAuthorizationRightsStore::SetPluginBundleExists(bool exists) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bundleExists = exists;
}

int InMemoryAuthorizationRightsStore::WriteCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

int InMemoryAuthorizationRightsStore::OpenAuthorizations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openAuthorizations;
}

std::string InMemoryAuthorizationRightsStore::LastBundlePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastBundlePath;
}

}  // namespace flplatform
