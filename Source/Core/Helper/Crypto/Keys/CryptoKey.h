#pragma once

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {

class StoredDataKey;

// The part every key class shares: its type and its two role flags.
class CryptoKey : public ICryptoKey {
public:
    ~CryptoKey() override = default;

    KeyType GetKeyType() const override { return m_type; }
    bool IsDecryptionKey() const override { return m_decryptionKey; }
    bool IsWrappingKey() const override { return m_wrappingKey; }

protected:
    // The decryption-key flag starts set.
    CryptoKey(KeyType type, bool wrappingKey) : m_type(type), m_wrappingKey(wrappingKey) {}

    // Only while the key is being built (from a packed key's header, or by a subclass whose key has no
    // private part).
    void SetKeyFlags(bool decryptionKey, bool wrappingKey) {
        m_decryptionKey = decryptionKey;
        m_wrappingKey = wrappingKey;
    }

private:
    friend class StoredDataKey;

    bool m_decryptionKey = true;
    KeyType m_type;
    bool m_wrappingKey;
};

}  // namespace flencrypt
