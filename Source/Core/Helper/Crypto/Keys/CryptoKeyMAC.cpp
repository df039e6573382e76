#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"

#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {

CryptoKeyMAC::CryptoKeyMAC(const flstd::ByteArrayWrapper& storedData) : CryptoKey(KeyType::MAC, false) {
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    m_key = flhelper::MakeWipedByteArray(storedData.GetData() + offset, storedData.GetLength() - offset);
}

CryptoKeyMAC::CryptoKeyMAC(const uint8_t* keyBytes, size_t length)
    : CryptoKey(KeyType::MAC, false), m_key(flhelper::MakeWipedByteArray(keyBytes, length)) {}

CryptoKeyMAC::~CryptoKeyMAC() = default;

flstd::nn<std::shared_ptr<CryptoKeyMAC>> CryptoKeyMAC::FromKeyBytes(const flstd::ByteArrayWrapper& keyBytes) {
    return flstd::nn_make_shared<CryptoKeyMAC>(keyBytes.GetData(), keyBytes.GetLength());
}

flstd::ByteArrayWrapper CryptoKeyMAC::ExportKey() const {
    return StoredDataKey::PackKey(*this, IsDecryptionKey(), {{m_key.GetData(), m_key.GetLength()}});
}

flstd::ByteArrayWrapper CryptoKeyMAC::ExportPublicKey() const { return {}; }

size_t CryptoKeyMAC::GetKeySize() const { return m_key.GetLength(); }

}  // namespace flencrypt
