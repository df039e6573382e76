#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A reference-counted name of a key in the process's stored-data encryption. Handles are values: copies
// share one ScopedKeyID, and when the last of them goes away the key is removed from the store. An empty
// handle names nothing. Every failure is a CryptoException: operations on an empty handle throw
// "StoredDataKeyHandle: no key set", an empty wrapping handle "StoredDataKeyHandle: invalid wrapping key"
// (both InvalidKey); a key the store no longer holds fails with KeyNotFound. The operations that run a cipher
// take the random source it draws from (IVs, salts, paddings); the default is the thread's RandomSource.
class StoredDataKeyHandle {
public:
    // Owns one key ID: its destruction removes the key from the store.
    class ScopedKeyID {
    public:
        explicit ScopedKeyID(uint64_t keyId) : m_keyId(keyId) {}
        ~ScopedKeyID();
        ScopedKeyID(const ScopedKeyID&) = delete;
        ScopedKeyID& operator=(const ScopedKeyID&) = delete;

        uint64_t GetKeyID() const noexcept { return m_keyId; }

    private:
        uint64_t m_keyId;
    };

    // The empty handle.
    StoredDataKeyHandle() = default;

    // A new RSA key (2048 bits) when `rsa` is set, else a new AES key.
    static StoredDataKeyHandle CreateKey(bool rsa, bool wrappingKey);
    // Unwraps a key exported under `wrappingKey`.
    static StoredDataKeyHandle ImportKey(const StoredDataKeyHandle& wrappingKey,
                                         const flstd::ByteArrayWrapper& wrappedKey, BlockCipherMode mode,
                                         const IRandomSource& randomSource = RandomSource());
    // A packed public wrapping key (RSA without its private part).
    static StoredDataKeyHandle ImportPublicKey(const flstd::ByteArrayWrapper& packedKey);
    static StoredDataKeyHandle CreatePasswordKey(const std::wstring& password);
    // Master key variant 0 or 1.
    static StoredDataKeyHandle CreateWellKnownKey(uint32_t which);

    flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext, BlockCipherMode mode,
                                    const IRandomSource& randomSource = RandomSource()) const;
    // The plaintext, in a buffer that is wiped on release.
    flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext, BlockCipherMode mode,
                                    const IRandomSource& randomSource = RandomSource()) const;
    // Encrypts the text's UTF-8 bytes followed by one 0 byte. Throws FormatError for a text that has no
    // UTF-8 form (instead of encrypting an empty text in its place).
    flstd::ByteArrayWrapper EncryptText(const std::wstring& text, BlockCipherMode mode,
                                        const IRandomSource& randomSource = RandomSource()) const;
    // The decrypted bytes up to the first 0 byte (all of them when there is none).
    std::string DecryptToString(const flstd::ByteArrayWrapper& ciphertext, BlockCipherMode mode) const;
    // DecryptToString read as UTF-8. Throws FormatError when the bytes are not valid UTF-8. The text forms
    // wipe the copies they make on the way.
    std::wstring DecryptToText(const flstd::ByteArrayWrapper& ciphertext, BlockCipherMode mode) const;

    // This handle's key wrapped by `wrappingKey`'s key (this handle is checked first).
    flstd::ByteArrayWrapper ExportSecretKey(const StoredDataKeyHandle& wrappingKey, BlockCipherMode mode,
                                            const IRandomSource& randomSource = RandomSource()) const;
    // The packed public key, not wrapped.
    flstd::ByteArrayWrapper ExportPublicKey() const;

    // Not empty and the store still holds the key.
    bool IsValid() const;
    // The key ID; 0 for the empty handle.
    uint64_t GetKeyID() const noexcept;

private:
    explicit StoredDataKeyHandle(uint64_t keyId);

    // The ID; throws "StoredDataKeyHandle: no key set" for the empty handle.
    uint64_t RequireKeyID() const;
    uint64_t RequireWrappingKeyID(const StoredDataKeyHandle& wrappingKey) const;

    std::shared_ptr<ScopedKeyID> m_keyId;
};

}  // namespace flencrypt
