#include "Core/Helper/Crypto/Keys/CryptoKeyChacha20Poly1305.h"

#include <string>

#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {

CryptoKeyChacha20Poly1305::CryptoKeyChacha20Poly1305(const flstd::ByteArrayWrapper& storedData)
    : CryptoKey(KeyType::Chacha20Poly1305, false) {
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    const size_t length = storedData.GetLength() - offset;
    if (length != 16 && length != 32) {
        throw CryptoException(
            "CryptoKeyChacha20Poly1305: Invalid Keylength for ChaCha Key: " + std::to_string(length),
            CryptoError::InvalidKey);
    }
    m_key = flhelper::MakeWipedByteArray(storedData.GetData() + offset, length);
}

CryptoKeyChacha20Poly1305::~CryptoKeyChacha20Poly1305() = default;

flstd::ByteArrayWrapper CryptoKeyChacha20Poly1305::ExportKey() const {
    return StoredDataKey::PackKey(*this, IsDecryptionKey(), {{m_key.GetData(), m_key.GetLength()}});
}

flstd::ByteArrayWrapper CryptoKeyChacha20Poly1305::ExportPublicKey() const { return {}; }

size_t CryptoKeyChacha20Poly1305::GetKeySize() const { return m_key.GetLength(); }

}  // namespace flencrypt
