#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyStore.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"

namespace flencrypt {

// The process's stored-data encryption: keys live in its store and are named by ID, so key material never
// leaves this layer unwrapped. Data keys encrypt data; wrapping keys (password keys, master keys, and AES or
// RSA keys made as wrapping keys) only wrap data keys for export and unwrap them on import. The mode
// matters only for AES keys. The data, export and import operations give their cipher the random source
// they are handed (by default the thread's RandomSource), so that what they draw can be fixed.
//
// Any thread may use it; cipher work runs outside the store's lock on immutable key objects. Every failure
// is a CryptoException; an operation on an ID that the store does not hold fails with KeyNotFound (1) and
// a failed import adds nothing.
class StoredDataEncryptionLowLevel {
public:
    // The process instance, created on first use and kept until the process ends.
    static flstd::nn<std::shared_ptr<StoredDataEncryptionLowLevel>> GetInstance();

    StoredDataEncryptionLowLevel(const StoredDataEncryptionLowLevel&) = delete;
    StoredDataEncryptionLowLevel& operator=(const StoredDataEncryptionLowLevel&) = delete;

    // Each makes a key (see StoredDataKeyFactory) and returns its new ID.
    uint64_t CreateAESKey(bool wrappingKey);
    uint64_t CreateRSAKey(bool wrappingKey);
    uint64_t CreateWellKnownKey(uint32_t which);
    uint64_t CreatePasswordKey(const std::wstring& password);

    // Throws "StoredDataEncryptionLowLevel::EncryptData: wrapping key used!" respectively
    // "...::DecryptData: wrapping key used!" (WrappingKeyUsed) for a wrapping key, and the ciphers' failures.
    // The plaintext DecryptData returns is in a buffer that is wiped on release.
    flstd::ByteArrayWrapper EncryptData(uint64_t keyId, const flstd::ByteArrayWrapper& plaintext,
                                        BlockCipherMode mode,
                                        const IRandomSource& randomSource = RandomSource());
    flstd::ByteArrayWrapper DecryptData(uint64_t keyId, const flstd::ByteArrayWrapper& ciphertext,
                                        BlockCipherMode mode,
                                        const IRandomSource& randomSource = RandomSource());

    // The key's packed form (every part) encrypted under the wrapping key. Throws
    // "StoredDataEncryptionLowLevel::ExportSecretKey: Data key used for Export!" (DataKeyUsedForImportExport)
    // when the wrapper is no wrapping key, and InvalidOperation for a key that has no packed form (password
    // and master keys), which no import could read back.
    flstd::ByteArrayWrapper ExportSecretKey(uint64_t wrappingKeyId, uint64_t keyId, BlockCipherMode mode,
                                            const IRandomSource& randomSource = RandomSource());
    // The key's packed public form, not wrapped (empty for keys without a public part).
    flstd::ByteArrayWrapper ExportPublicKey(uint64_t keyId);
    // Unwraps an exported key and adds it; returns its ID. Throws
    // "StoredDataEncryptionLowLevel::ImportKey: Data key used for Import!" (DataKeyUsedForImportExport),
    // "StoredDataEncryptionLowLevel::ImportKey: No decryption key available!" (InvalidOperation) for a
    // wrapper without its secret or private part, the cipher's and StoredDataKeyFactory::ImportKey's
    // failures.
    uint64_t ImportKey(uint64_t wrappingKeyId, const flstd::ByteArrayWrapper& wrappedKey,
                       BlockCipherMode mode, const IRandomSource& randomSource = RandomSource());
    // Adds a packed public wrapping key (an RSA wrapping key without its private part); returns its ID.
    // Throws "StoredDataEncryptionLowLevel::ImportPublicKey: not a valid key to import!" (InvalidKey) for any
    // other key.
    uint64_t ImportPublicKey(const flstd::ByteArrayWrapper& packedKey);

    // True when the key was there.
    bool RemoveKey(uint64_t keyId);
    bool HasKey(uint64_t keyId) const;
    // The key or null.
    std::shared_ptr<ICryptoKey> GetKey(uint64_t keyId) const;
    // The number of keys held.
    size_t GetKeyCount() const;

    // Tests only: drops every key of the process instance (IDs keep counting).
    static void ResetForTests();

private:
    StoredDataEncryptionLowLevel() = default;

    // The key of the ID; throws KeyNotFound "<operation>: key <id> not found" when the store lacks it.
    flstd::nn<std::shared_ptr<ICryptoKey>> RequireKey(uint64_t keyId, const char* operation) const;

    StoredDataKeyStore m_store;
};

}  // namespace flencrypt
