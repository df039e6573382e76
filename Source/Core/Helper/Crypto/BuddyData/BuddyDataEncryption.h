#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/BuddyData/BuddyListKeyStore.h"
#include "Core/Helper/Crypto/BuddyData/IBuddyDataEncryption.h"

namespace flencrypt {

// The buddy-list encryption of one logged-in account. The account login builds one object from the
// account's login secret, which becomes the password key, and imports the account key wrapped under it;
// the account registration makes the first keys of a new account with CreateAccountKeys.
//
// Every operation uses CBC unless its caller passes a mode. The three key stores (data keys, other
// accounts' public keys, the well-known keys 0 and 1) are thread-safe. The account key and the meeting key
// are plain fields: they are set during login and meeting set-up and must not be replaced while other
// threads use the object.
class BuddyDataEncryption : public IBuddyDataEncryption {
public:
    // The mode of every operation that takes none.
    static constexpr BlockCipherMode DefaultMode = BlockCipherMode::CBC;
    // IDs of the well-known (master) keys.
    static constexpr uint32_t WellKnownKeyCount = 2;

    // Makes the password key from `loginSecret` and the well-known keys 0 and 1. Throws CryptoException when
    // the machine's key material holds no master keys.
    explicit BuddyDataEncryption(const std::wstring& loginSecret);
    ~BuddyDataEncryption() override;

    BuddyDataEncryption(const BuddyDataEncryption&) = delete;
    BuddyDataEncryption& operator=(const BuddyDataEncryption&) = delete;

    // The first keys of a new account, all returned wrapped (the keys themselves are dropped on return):
    //   accountPublicKey        the packed public part of a new RSA wrapping key, the account key;
    //   wrappedAccountKey       the account key wrapped under a password key of `password`;
    //   firstDataKey            a new data key wrapped under the account key;
    //   escrowKey               the account key wrapped under well-known key `wellKnownKey` (0 or 1);
    //   secondDataKey           another new data key wrapped under the account key.
    // Throws CryptoException "StoredDataKeyFactory::CreateWellKnownKey: unknown key" (UnknownKey) for any
    // other well-known key, before a key is made; the outputs are written only when every step succeeded.
    static void CreateAccountKeys(const std::wstring& password, flstd::ByteArrayWrapper& accountPublicKey,
                                  flstd::ByteArrayWrapper& wrappedAccountKey,
                                  flstd::ByteArrayWrapper& firstDataKey, flstd::ByteArrayWrapper& escrowKey,
                                  flstd::ByteArrayWrapper& secondDataKey, uint32_t wellKnownKey);

    void ImportAccountKey(const flstd::ByteArrayWrapper& wrappedKey) override;
    void ImportMeetingKey(const flstd::ByteArrayWrapper& wrappedKey) override;
    void SetPublicKey(uint32_t id, const flstd::ByteArrayWrapper& packedPublicKey) override;
    void ImportDataKey(uint32_t id, const flstd::ByteArrayWrapper& wrappedKey) override;
    flstd::ByteArrayWrapper CreateDataKey(uint32_t id) override;
    flstd::ByteArrayWrapper CreateWrappedDataKey() override;
    flstd::ByteArrayWrapper CreateDataKeyHandle(StoredDataKeyHandle& handle) override;
    bool HasPublicKey(uint32_t id) const override;
    bool HasDataKey(uint32_t id) const override;
    std::wstring DecryptText(uint32_t id, const flstd::ByteArrayWrapper& ciphertext) const override;
    flstd::ByteArrayWrapper DecryptData(uint32_t id, const flstd::ByteArrayWrapper& ciphertext,
                                        BlockCipherMode mode) const override;
    std::shared_ptr<CryptoKeyAES> DecryptKey(uint32_t id, const flstd::ByteArrayWrapper& ciphertext,
                                             BlockCipherMode mode) const override;
    flstd::ByteArrayWrapper EncryptText(uint32_t id, const std::wstring& text) const override;
    flstd::ByteArrayWrapper EncryptData(uint32_t id, const flstd::ByteArrayWrapper& plaintext,
                                        BlockCipherMode mode) const override;
    flstd::ByteArrayWrapper ExportAccountKey() const override;
    flstd::ByteArrayWrapper ExportAccountKeyForPassword(const std::wstring& newPassword) const override;
    flstd::ByteArrayWrapper ExportAccountKeyForPublicKey(uint32_t id) const override;
    flstd::ByteArrayWrapper ExportAccountKeyForWellKnownKey(uint32_t which) const override;
    flstd::ByteArrayWrapper ExportDataKeyForPublicKey(uint32_t dataKeyId,
                                                      uint32_t publicKeyId) const override;
    flstd::ByteArrayWrapper ExportDataKey(uint32_t id) const override;
    flstd::ByteArrayWrapper DecryptWithMeetingKey(const flstd::ByteArrayWrapper& ciphertext) const override;
    flstd::ByteArrayWrapper EncryptWithMeetingKey(const flstd::ByteArrayWrapper& plaintext) const override;
    flstd::ByteArrayWrapper CreateMeetingKey() override;
    std::shared_ptr<CryptoKeyRSA> GetAccountPublicKey() const override;
    std::shared_ptr<ICryptoKey> GetAccountKey() const override;
    std::shared_ptr<CryptoKeyRSA> GetPublicKey(uint32_t id) const override;
    StoredDataKeyHandle GetAccountKeyHandle() const override;

private:
    // A new AES data key (not a wrapping key).
    static StoredDataKeyHandle NewDataKey();

    StoredDataKeyHandle m_passwordKey;
    StoredDataKeyHandle m_accountKey;
    StoredDataKeyHandle m_meetingKey;
    BuddyListKeyStore m_dataKeys;
    BuddyListKeyStore m_publicKeys;
    BuddyListKeyStore m_wellKnownKeys;
};

}  // namespace flencrypt
