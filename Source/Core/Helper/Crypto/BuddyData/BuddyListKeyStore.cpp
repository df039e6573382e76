#include "Core/Helper/Crypto/BuddyData/BuddyListKeyStore.h"

#include <utility>

#include "Core/Helper/CryptoErrors/BuddyDataException.h"

namespace flencrypt {

bool BuddyListKeyStore::Has(uint32_t id) const {
    std::lock_guard lock(m_mutex);
    return m_handles.contains(id);
}

void BuddyListKeyStore::Add(uint32_t id, const StoredDataKeyHandle& handle) {
    std::lock_guard lock(m_mutex);
    if (!m_handles.try_emplace(id, handle).second) {
        throw BuddyDataException("BuddyListKeyStore: Trying to add existing Key",
                                 BuddyDataException::KeyAlreadyPresent);
    }
}

void BuddyListKeyStore::Replace(uint32_t id, const StoredDataKeyHandle& handle) {
    // The replaced handle is released after the lock: the last handle of a key removes it from the
    // process's key store, which need not happen under this store's mutex.
    StoredDataKeyHandle replaced;
    std::lock_guard lock(m_mutex);
    if (const auto it = m_handles.find(id); it != m_handles.end()) {
        replaced = std::move(it->second);
        m_handles.erase(it);
    }
    m_handles.emplace(id, handle);
}

void BuddyListKeyStore::AddOrReplace(uint32_t id, const StoredDataKeyHandle& handle) {
    StoredDataKeyHandle replaced;
    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_handles.try_emplace(id, handle);
    if (!inserted) {
        replaced = std::move(it->second);
        it->second = handle;
    }
}

StoredDataKeyHandle BuddyListKeyStore::Get(uint32_t id) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_handles.find(id);
    if (it == m_handles.end()) {
        throw BuddyDataException("BuddyListKeyStore: key does not exist", BuddyDataException::KeyNotPresent);
    }
    return it->second;
}

size_t BuddyListKeyStore::Size() const {
    std::lock_guard lock(m_mutex);
    return m_handles.size();
}

}  // namespace flencrypt
