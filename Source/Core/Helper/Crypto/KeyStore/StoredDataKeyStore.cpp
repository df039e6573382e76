#include "Core/Helper/Crypto/KeyStore/StoredDataKeyStore.h"

#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

uint64_t StoredDataKeyStore::AddKey(const flstd::nn<std::shared_ptr<ICryptoKey>>& key) {
    const uint64_t id = ++m_lastId;
    std::lock_guard lock(m_mutex);
    if (!m_keys.emplace(id, key.as_nullable()).second) {
        throw CryptoException("StoredDataKeyStore: Reuse of Key ID", CryptoError::InternalError);
    }
    return id;
}

std::shared_ptr<ICryptoKey> StoredDataKeyStore::GetKey(uint64_t id) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(id);
    return found == m_keys.end() ? nullptr : found->second;
}

bool StoredDataKeyStore::HasKey(uint64_t id) const {
    std::lock_guard lock(m_mutex);
    return m_keys.count(id) != 0;
}

bool StoredDataKeyStore::RemoveKey(uint64_t id) {
    std::shared_ptr<ICryptoKey> removed;  // released after the lock
    std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(id);
    if (found == m_keys.end()) return false;
    removed = std::move(found->second);
    m_keys.erase(found);
    return true;
}

size_t StoredDataKeyStore::GetKeyCount() const {
    std::lock_guard lock(m_mutex);
    return m_keys.size();
}

void StoredDataKeyStore::Clear() {
    std::map<uint64_t, std::shared_ptr<ICryptoKey>> removed;
    std::lock_guard lock(m_mutex);
    removed.swap(m_keys);
}

}  // namespace flencrypt
