#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "Core/Helper/Crypto/KeyStore/StoredDataKeyHandle.h"

namespace flencrypt {

// Stored-data key handles of the buddy-list encryption by a caller-chosen ID. Every operation holds the
// store's mutex for its whole duration, so a store may be shared between threads.
class BuddyListKeyStore {
public:
    BuddyListKeyStore() = default;
    BuddyListKeyStore(const BuddyListKeyStore&) = delete;
    BuddyListKeyStore& operator=(const BuddyListKeyStore&) = delete;

    bool Has(uint32_t id) const;
    // Throws BuddyDataException "BuddyListKeyStore: Trying to add existing Key" (reason 1) when the ID is
    // present; the entry is left as it was.
    void Add(uint32_t id, const StoredDataKeyHandle& handle);
    // Erases any entry of the ID, then inserts the handle.
    void Replace(uint32_t id, const StoredDataKeyHandle& handle);
    // Inserts the handle or replaces the entry of the ID, in one step under the mutex: unlike Has followed
    // by Add or Replace, two threads setting the same ID cannot make each other fail.
    void AddOrReplace(uint32_t id, const StoredDataKeyHandle& handle);
    // A copy of the handle. Throws BuddyDataException "BuddyListKeyStore: key does not exist" (reason 2)
    // when the ID is missing.
    StoredDataKeyHandle Get(uint32_t id) const;
    // The number of entries.
    size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::map<uint32_t, StoredDataKeyHandle> m_handles;
};

}  // namespace flencrypt
