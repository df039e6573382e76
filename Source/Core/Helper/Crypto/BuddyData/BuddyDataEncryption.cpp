#include "Core/Helper/Crypto/BuddyData/BuddyDataEncryption.h"

#include <utility>

#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/CryptoErrors/BuddyDataException.h"

namespace flencrypt {

BuddyDataEncryption::BuddyDataEncryption(const std::wstring& loginSecret)
    : m_passwordKey(StoredDataKeyHandle::CreatePasswordKey(loginSecret)) {
    for (uint32_t which = 0; which < WellKnownKeyCount; ++which) {
        m_wellKnownKeys.Add(which, StoredDataKeyHandle::CreateWellKnownKey(which));
    }
}

BuddyDataEncryption::~BuddyDataEncryption() = default;

StoredDataKeyHandle BuddyDataEncryption::NewDataKey() { return StoredDataKeyHandle::CreateKey(false, false); }

void BuddyDataEncryption::CreateAccountKeys(const std::wstring& password,
                                            flstd::ByteArrayWrapper& accountPublicKey,
                                            flstd::ByteArrayWrapper& wrappedAccountKey,
                                            flstd::ByteArrayWrapper& firstDataKey,
                                            flstd::ByteArrayWrapper& escrowKey,
                                            flstd::ByteArrayWrapper& secondDataKey, uint32_t wellKnownKey) {
    // The escrow key is made first: an unknown well-known key then fails before the slow RSA generation.
    const StoredDataKeyHandle escrowWrapper = StoredDataKeyHandle::CreateWellKnownKey(wellKnownKey);

    const StoredDataKeyHandle accountKey = StoredDataKeyHandle::CreateKey(true, true);
    const StoredDataKeyHandle first = NewDataKey();
    flstd::ByteArrayWrapper firstWrapped = first.ExportSecretKey(accountKey, DefaultMode);
    flstd::ByteArrayWrapper accountWrapped =
        accountKey.ExportSecretKey(StoredDataKeyHandle::CreatePasswordKey(password), DefaultMode);
    flstd::ByteArrayWrapper publicKey = accountKey.ExportPublicKey();
    flstd::ByteArrayWrapper escrow = accountKey.ExportSecretKey(escrowWrapper, DefaultMode);
    const StoredDataKeyHandle second = NewDataKey();
    flstd::ByteArrayWrapper secondWrapped = second.ExportSecretKey(accountKey, DefaultMode);

    accountPublicKey = std::move(publicKey);
    wrappedAccountKey = std::move(accountWrapped);
    firstDataKey = std::move(firstWrapped);
    escrowKey = std::move(escrow);
    secondDataKey = std::move(secondWrapped);
}

void BuddyDataEncryption::ImportAccountKey(const flstd::ByteArrayWrapper& wrappedKey) {
    m_accountKey = StoredDataKeyHandle::ImportKey(m_passwordKey, wrappedKey, DefaultMode);
}

void BuddyDataEncryption::ImportMeetingKey(const flstd::ByteArrayWrapper& wrappedKey) {
    m_meetingKey = StoredDataKeyHandle::ImportKey(m_accountKey, wrappedKey, DefaultMode);
}

void BuddyDataEncryption::SetPublicKey(uint32_t id, const flstd::ByteArrayWrapper& packedPublicKey) {
    m_publicKeys.AddOrReplace(id, StoredDataKeyHandle::ImportPublicKey(packedPublicKey));
}

void BuddyDataEncryption::ImportDataKey(uint32_t id, const flstd::ByteArrayWrapper& wrappedKey) {
    m_dataKeys.AddOrReplace(id, StoredDataKeyHandle::ImportKey(m_accountKey, wrappedKey, DefaultMode));
}

flstd::ByteArrayWrapper BuddyDataEncryption::CreateDataKey(uint32_t id) {
    const StoredDataKeyHandle key = NewDataKey();
    // Wrapped before it is stored: without an account key nothing replaces the key already under the ID.
    flstd::ByteArrayWrapper wrapped = key.ExportSecretKey(m_accountKey, DefaultMode);
    m_dataKeys.AddOrReplace(id, key);
    return wrapped;
}

flstd::ByteArrayWrapper BuddyDataEncryption::CreateWrappedDataKey() {
    return NewDataKey().ExportSecretKey(m_accountKey, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::CreateDataKeyHandle(StoredDataKeyHandle& handle) {
    StoredDataKeyHandle key = NewDataKey();
    flstd::ByteArrayWrapper wrapped = key.ExportSecretKey(m_accountKey, DefaultMode);
    handle = std::move(key);
    return wrapped;
}

bool BuddyDataEncryption::HasPublicKey(uint32_t id) const { return m_publicKeys.Has(id); }

bool BuddyDataEncryption::HasDataKey(uint32_t id) const { return m_dataKeys.Has(id); }

std::wstring BuddyDataEncryption::DecryptText(uint32_t id, const flstd::ByteArrayWrapper& ciphertext) const {
    return m_dataKeys.Get(id).DecryptToText(ciphertext, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::DecryptData(uint32_t id,
                                                         const flstd::ByteArrayWrapper& ciphertext,
                                                         BlockCipherMode mode) const {
    return m_dataKeys.Get(id).Decrypt(ciphertext, mode);
}

std::shared_ptr<CryptoKeyAES> BuddyDataEncryption::DecryptKey(uint32_t id,
                                                              const flstd::ByteArrayWrapper& ciphertext,
                                                              BlockCipherMode mode) const {
    return std::make_shared<CryptoKeyAES>(false, m_dataKeys.Get(id).Decrypt(ciphertext, mode));
}

flstd::ByteArrayWrapper BuddyDataEncryption::EncryptText(uint32_t id, const std::wstring& text) const {
    return m_dataKeys.Get(id).EncryptText(text, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::EncryptData(uint32_t id,
                                                         const flstd::ByteArrayWrapper& plaintext,
                                                         BlockCipherMode mode) const {
    return m_dataKeys.Get(id).Encrypt(plaintext, mode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportAccountKey() const {
    return m_accountKey.ExportSecretKey(m_passwordKey, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportAccountKeyForPassword(
    const std::wstring& newPassword) const {
    return m_accountKey.ExportSecretKey(StoredDataKeyHandle::CreatePasswordKey(newPassword), DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportAccountKeyForPublicKey(uint32_t id) const {
    return m_accountKey.ExportSecretKey(m_publicKeys.Get(id), DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportAccountKeyForWellKnownKey(uint32_t which) const {
    return m_accountKey.ExportSecretKey(m_wellKnownKeys.Get(which), DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportDataKeyForPublicKey(uint32_t dataKeyId,
                                                                       uint32_t publicKeyId) const {
    return m_dataKeys.Get(dataKeyId).ExportSecretKey(m_publicKeys.Get(publicKeyId), DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::ExportDataKey(uint32_t id) const {
    return m_dataKeys.Get(id).ExportSecretKey(m_accountKey, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::DecryptWithMeetingKey(
    const flstd::ByteArrayWrapper& ciphertext) const {
    return m_meetingKey.Decrypt(ciphertext, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::EncryptWithMeetingKey(
    const flstd::ByteArrayWrapper& plaintext) const {
    return m_meetingKey.Encrypt(plaintext, DefaultMode);
}

flstd::ByteArrayWrapper BuddyDataEncryption::CreateMeetingKey() {
    if (m_meetingKey.IsValid()) {
        throw BuddyDataException("BuddyDataEncryption::CreateMeetingKey: meeting key already set",
                                 BuddyDataException::KeyAlreadyPresent);
    }
    // Wrapped before it is kept: a failed wrap (no account key yet) leaves no meeting key behind, so the
    // call can be repeated once the account key is there.
    StoredDataKeyHandle key = NewDataKey();
    flstd::ByteArrayWrapper wrapped = key.ExportSecretKey(m_accountKey, DefaultMode);
    m_meetingKey = std::move(key);
    return wrapped;
}

std::shared_ptr<CryptoKeyRSA> BuddyDataEncryption::GetAccountPublicKey() const {
    return std::make_shared<CryptoKeyRSA>(m_accountKey.ExportPublicKey());
}

std::shared_ptr<ICryptoKey> BuddyDataEncryption::GetAccountKey() const {
    return StoredDataEncryptionLowLevel::GetInstance()->GetKey(m_accountKey.GetKeyID());
}

std::shared_ptr<CryptoKeyRSA> BuddyDataEncryption::GetPublicKey(uint32_t id) const {
    const StoredDataKeyHandle handle = m_publicKeys.Get(id);
    if (!handle.IsValid()) return nullptr;
    return std::make_shared<CryptoKeyRSA>(handle.ExportPublicKey());
}

StoredDataKeyHandle BuddyDataEncryption::GetAccountKeyHandle() const { return m_accountKey; }

}  // namespace flencrypt
