#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/nn.h"

namespace flencrypt {

// The keys of the stored-data encryption by ID. IDs are 1, 2, 3, ... in order of addition and are never
// issued twice, also after their key is removed. Thread-safe: the map is guarded by a lock, IDs come from
// an atomic counter.
class StoredDataKeyStore {
public:
    StoredDataKeyStore() = default;
    StoredDataKeyStore(const StoredDataKeyStore&) = delete;
    StoredDataKeyStore& operator=(const StoredDataKeyStore&) = delete;

    // Adds the key under the next ID and returns the ID. Throws CryptoException "StoredDataKeyStore: Reuse
    // of Key ID" (InternalError) when the ID is already in the map.
    uint64_t AddKey(const flstd::nn<std::shared_ptr<ICryptoKey>>& key);
    // The key or null.
    std::shared_ptr<ICryptoKey> GetKey(uint64_t id) const;
    bool HasKey(uint64_t id) const;
    // True when an entry was removed.
    bool RemoveKey(uint64_t id);
    size_t GetKeyCount() const;
    // Removes every key; the ID counter goes on, so an ID still held elsewhere never names a new key.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::map<uint64_t, std::shared_ptr<ICryptoKey>> m_keys;
    std::atomic<uint64_t> m_lastId{0};
};

}  // namespace flencrypt
