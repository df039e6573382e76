#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyHandle.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// End-to-end encryption of an account's contact-list data: the account's RSA key, the AES data keys and
// the meeting key, all held as stored-data key handles so that no key material leaves the key store
// unwrapped. "Wrapped" below means exported under another key (StoredDataKeyHandle::ExportSecretKey,
// CBC). IDs of data keys and public keys are chosen by the caller.
//
// Failures: BuddyDataException for an unknown ID (reason 2) and a second meeting key (reason 1);
// CryptoException from the stored-data layer for everything else (empty handle, wrong key role, bad
// ciphertext), e.g. any use of the account key before ImportAccountKey.
class IBuddyDataEncryption {
public:
    virtual ~IBuddyDataEncryption() = default;

    // The account key from its form wrapped under the password key.
    virtual void ImportAccountKey(const flstd::ByteArrayWrapper& wrappedKey) = 0;
    // The meeting key from its form wrapped under the account key.
    virtual void ImportMeetingKey(const flstd::ByteArrayWrapper& wrappedKey) = 0;
    // Another account's packed public wrapping key under `id`, replacing any key of that ID.
    virtual void SetPublicKey(uint32_t id, const flstd::ByteArrayWrapper& packedPublicKey) = 0;
    // A data key wrapped under the account key, under `id`, replacing any key of that ID.
    virtual void ImportDataKey(uint32_t id, const flstd::ByteArrayWrapper& wrappedKey) = 0;
    // A new data key under `id` (replacing any key of that ID); returns it wrapped under the account key.
    virtual flstd::ByteArrayWrapper CreateDataKey(uint32_t id) = 0;
    // A new data key wrapped under the account key; the key itself is not kept.
    virtual flstd::ByteArrayWrapper CreateWrappedDataKey() = 0;
    // A new data key into `handle`; returns it wrapped under the account key.
    virtual flstd::ByteArrayWrapper CreateDataKeyHandle(StoredDataKeyHandle& handle) = 0;
    virtual bool HasPublicKey(uint32_t id) const = 0;
    virtual bool HasDataKey(uint32_t id) const = 0;
    // Decrypts what EncryptText of the same data key made (CBC).
    virtual std::wstring DecryptText(uint32_t id, const flstd::ByteArrayWrapper& ciphertext) const = 0;
    virtual flstd::ByteArrayWrapper DecryptData(uint32_t id, const flstd::ByteArrayWrapper& ciphertext,
                                                BlockCipherMode mode) const = 0;
    // Decrypts a key with data key `id` and makes an AES key (not a wrapping key) of its first 32 bytes.
    // Throws CryptoException (InvalidKey) when the plaintext is shorter than 32 bytes.
    virtual std::shared_ptr<CryptoKeyAES> DecryptKey(uint32_t id, const flstd::ByteArrayWrapper& ciphertext,
                                                     BlockCipherMode mode) const = 0;
    virtual flstd::ByteArrayWrapper EncryptText(uint32_t id, const std::wstring& text) const = 0;
    virtual flstd::ByteArrayWrapper EncryptData(uint32_t id, const flstd::ByteArrayWrapper& plaintext,
                                                BlockCipherMode mode) const = 0;
    // The account key wrapped under the password key.
    virtual flstd::ByteArrayWrapper ExportAccountKey() const = 0;
    // The account key wrapped under a password key of `newPassword`.
    virtual flstd::ByteArrayWrapper ExportAccountKeyForPassword(const std::wstring& newPassword) const = 0;
    // The account key wrapped under public key `id`.
    virtual flstd::ByteArrayWrapper ExportAccountKeyForPublicKey(uint32_t id) const = 0;
    // The account key wrapped under well-known (master) key 0 or 1.
    virtual flstd::ByteArrayWrapper ExportAccountKeyForWellKnownKey(uint32_t which) const = 0;
    // Data key `dataKeyId` wrapped under public key `publicKeyId`.
    virtual flstd::ByteArrayWrapper ExportDataKeyForPublicKey(uint32_t dataKeyId,
                                                              uint32_t publicKeyId) const = 0;
    // Data key `id` wrapped under the account key.
    virtual flstd::ByteArrayWrapper ExportDataKey(uint32_t id) const = 0;
    virtual flstd::ByteArrayWrapper DecryptWithMeetingKey(
        const flstd::ByteArrayWrapper& ciphertext) const = 0;
    virtual flstd::ByteArrayWrapper EncryptWithMeetingKey(const flstd::ByteArrayWrapper& plaintext) const = 0;
    // A new meeting key; returns it wrapped under the account key. Throws BuddyDataException
    // "BuddyDataEncryption::CreateMeetingKey: meeting key already set" (reason 1) when one is set.
    virtual flstd::ByteArrayWrapper CreateMeetingKey() = 0;
    // The account key's public part.
    virtual std::shared_ptr<CryptoKeyRSA> GetAccountPublicKey() const = 0;
    // The account key's object in the stored-data key store; null when there is none.
    virtual std::shared_ptr<ICryptoKey> GetAccountKey() const = 0;
    // Public key `id`; null when its handle no longer names a key.
    virtual std::shared_ptr<CryptoKeyRSA> GetPublicKey(uint32_t id) const = 0;
    // A copy of the account-key handle (empty before ImportAccountKey).
    virtual StoredDataKeyHandle GetAccountKeyHandle() const = 0;
};

}  // namespace flencrypt
