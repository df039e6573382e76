#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"

#include <boost/format.hpp>
#include <mutex>

#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyFactory.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {
namespace {

std::mutex g_instanceMutex;

// Decrypted stored data and unwrapped keys are secrets: they leave in a buffer that is wiped on release,
// and the cipher's own buffer, which nothing else holds, is wiped at once.
flstd::ByteArrayWrapper IntoWipedBuffer(flstd::ByteArrayWrapper plaintext) {
    if (plaintext.IsEmpty() || flhelper::IsWipedOnRelease(plaintext)) return plaintext;
    flstd::ByteArrayWrapper wiped = flhelper::MakeWipedCopy(plaintext);
    if (plaintext.GetBuffer().use_count() == 1) flhelper::SecureWipe(plaintext);
    return wiped;
}

}  // namespace

flstd::nn<std::shared_ptr<StoredDataEncryptionLowLevel>> StoredDataEncryptionLowLevel::GetInstance() {
    // Kept in a never-destroyed holder: handles released by other static objects during exit still find it.
    static std::shared_ptr<StoredDataEncryptionLowLevel>* instance = nullptr;
    std::lock_guard lock(g_instanceMutex);
    if (instance == nullptr) {
        instance = new std::shared_ptr<StoredDataEncryptionLowLevel>(new StoredDataEncryptionLowLevel());
    }
    return flstd::nn_checked(*instance);
}

flstd::nn<std::shared_ptr<ICryptoKey>> StoredDataEncryptionLowLevel::RequireKey(uint64_t keyId,
                                                                                const char* operation) const {
    auto key = m_store.GetKey(keyId);
    if (!key) {
        throw CryptoException((boost::format("%1%: key %2% not found") % operation % keyId).str(),
                              CryptoError::KeyNotFound);
    }
    return flstd::nn_checked(std::move(key));
}

uint64_t StoredDataEncryptionLowLevel::CreateAESKey(bool wrappingKey) {
    return m_store.AddKey(StoredDataKeyFactory::CreateAESKey(wrappingKey));
}

uint64_t StoredDataEncryptionLowLevel::CreateRSAKey(bool wrappingKey) {
    return m_store.AddKey(StoredDataKeyFactory::CreateRSAKey(wrappingKey));
}

uint64_t StoredDataEncryptionLowLevel::CreateWellKnownKey(uint32_t which) {
    return m_store.AddKey(StoredDataKeyFactory::CreateWellKnownKey(which));
}

uint64_t StoredDataEncryptionLowLevel::CreatePasswordKey(const std::wstring& password) {
    return m_store.AddKey(StoredDataKeyFactory::CreatePasswordKey(password));
}

flstd::ByteArrayWrapper StoredDataEncryptionLowLevel::EncryptData(uint64_t keyId,
                                                                  const flstd::ByteArrayWrapper& plaintext,
                                                                  BlockCipherMode mode,
                                                                  const IRandomSource& randomSource) {
    const auto key = RequireKey(keyId, "StoredDataEncryptionLowLevel::EncryptData");
    if (key->IsWrappingKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::EncryptData: wrapping key used!",
                              CryptoError::WrappingKeyUsed);
    }
    return CreateCipher(key, mode)->Encrypt(plaintext, randomSource);
}

flstd::ByteArrayWrapper StoredDataEncryptionLowLevel::DecryptData(uint64_t keyId,
                                                                  const flstd::ByteArrayWrapper& ciphertext,
                                                                  BlockCipherMode mode,
                                                                  const IRandomSource& randomSource) {
    const auto key = RequireKey(keyId, "StoredDataEncryptionLowLevel::DecryptData");
    if (key->IsWrappingKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::DecryptData: wrapping key used!",
                              CryptoError::WrappingKeyUsed);
    }
    return IntoWipedBuffer(CreateCipher(key, mode)->Decrypt(ciphertext, randomSource));
}

flstd::ByteArrayWrapper StoredDataEncryptionLowLevel::ExportSecretKey(uint64_t wrappingKeyId, uint64_t keyId,
                                                                      BlockCipherMode mode,
                                                                      const IRandomSource& randomSource) {
    const auto wrappingKey = RequireKey(wrappingKeyId, "StoredDataEncryptionLowLevel::ExportSecretKey");
    const auto key = RequireKey(keyId, "StoredDataEncryptionLowLevel::ExportSecretKey");
    if (!wrappingKey->IsWrappingKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::ExportSecretKey: Data key used for Export!",
                              CryptoError::DataKeyUsedForImportExport);
    }
    const flstd::ByteArrayWrapper packedKey = key->ExportKey();
    if (packedKey.IsEmpty()) {
        throw CryptoException("StoredDataEncryptionLowLevel::ExportSecretKey: key cannot be exported",
                              CryptoError::InvalidOperation);
    }
    return CreateCipher(wrappingKey, mode)->Encrypt(packedKey, randomSource);
}

flstd::ByteArrayWrapper StoredDataEncryptionLowLevel::ExportPublicKey(uint64_t keyId) {
    return RequireKey(keyId, "StoredDataEncryptionLowLevel::ExportPublicKey")->ExportPublicKey();
}

uint64_t StoredDataEncryptionLowLevel::ImportKey(uint64_t wrappingKeyId,
                                                 const flstd::ByteArrayWrapper& wrappedKey,
                                                 BlockCipherMode mode, const IRandomSource& randomSource) {
    const auto wrappingKey = RequireKey(wrappingKeyId, "StoredDataEncryptionLowLevel::ImportKey");
    if (!wrappingKey->IsWrappingKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::ImportKey: Data key used for Import!",
                              CryptoError::DataKeyUsedForImportExport);
    }
    if (!wrappingKey->IsDecryptionKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::ImportKey: No decryption key available!",
                              CryptoError::InvalidOperation);
    }
    const flstd::ByteArrayWrapper packedKey =
        IntoWipedBuffer(CreateCipher(wrappingKey, mode)->Decrypt(wrappedKey, randomSource));
    return m_store.AddKey(StoredDataKeyFactory::ImportKey(packedKey));
}

uint64_t StoredDataEncryptionLowLevel::ImportPublicKey(const flstd::ByteArrayWrapper& packedKey) {
    auto key = StoredDataKeyFactory::ImportKey(packedKey);
    if (!key->IsWrappingKey() || key->IsDecryptionKey()) {
        throw CryptoException("StoredDataEncryptionLowLevel::ImportPublicKey: not a valid key to import!",
                              CryptoError::InvalidKey);
    }
    return m_store.AddKey(key);
}

bool StoredDataEncryptionLowLevel::RemoveKey(uint64_t keyId) { return m_store.RemoveKey(keyId); }

bool StoredDataEncryptionLowLevel::HasKey(uint64_t keyId) const { return m_store.HasKey(keyId); }

std::shared_ptr<ICryptoKey> StoredDataEncryptionLowLevel::GetKey(uint64_t keyId) const {
    return m_store.GetKey(keyId);
}

size_t StoredDataEncryptionLowLevel::GetKeyCount() const { return m_store.GetKeyCount(); }

void StoredDataEncryptionLowLevel::ResetForTests() { GetInstance()->m_store.Clear(); }

}  // namespace flencrypt
