#include "Core/Helper/Crypto/KeyStore/StoredDataKeyHandle.h"

#include <cstring>
#include <exception>

#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flencrypt {

StoredDataKeyHandle::ScopedKeyID::~ScopedKeyID() {
    try {
        StoredDataEncryptionLowLevel::GetInstance()->RemoveKey(m_keyId);
    } catch (const std::exception& error) {
        LogException(L"StoredDataKeyHandle::ScopedKeyID::~ScopedKeyID: removing the key failed", error);
    }
}

StoredDataKeyHandle::StoredDataKeyHandle(uint64_t keyId) : m_keyId(std::make_shared<ScopedKeyID>(keyId)) {}

StoredDataKeyHandle StoredDataKeyHandle::CreateKey(bool rsa, bool wrappingKey) {
    const auto store = StoredDataEncryptionLowLevel::GetInstance();
    return StoredDataKeyHandle(rsa ? store->CreateRSAKey(wrappingKey) : store->CreateAESKey(wrappingKey));
}

StoredDataKeyHandle StoredDataKeyHandle::ImportKey(const StoredDataKeyHandle& wrappingKey,
                                                   const flstd::ByteArrayWrapper& wrappedKey,
                                                   BlockCipherMode mode, const IRandomSource& randomSource) {
    if (!wrappingKey.m_keyId) {
        throw CryptoException("StoredDataKeyHandle: invalid wrapping key", CryptoError::InvalidKey);
    }
    return StoredDataKeyHandle(StoredDataEncryptionLowLevel::GetInstance()->ImportKey(
        wrappingKey.m_keyId->GetKeyID(), wrappedKey, mode, randomSource));
}

StoredDataKeyHandle StoredDataKeyHandle::ImportPublicKey(const flstd::ByteArrayWrapper& packedKey) {
    return StoredDataKeyHandle(StoredDataEncryptionLowLevel::GetInstance()->ImportPublicKey(packedKey));
}

StoredDataKeyHandle StoredDataKeyHandle::CreatePasswordKey(const std::wstring& password) {
    return StoredDataKeyHandle(StoredDataEncryptionLowLevel::GetInstance()->CreatePasswordKey(password));
}

StoredDataKeyHandle StoredDataKeyHandle::CreateWellKnownKey(uint32_t which) {
    return StoredDataKeyHandle(StoredDataEncryptionLowLevel::GetInstance()->CreateWellKnownKey(which));
}

uint64_t StoredDataKeyHandle::RequireKeyID() const {
    if (!m_keyId) throw CryptoException("StoredDataKeyHandle: no key set", CryptoError::InvalidKey);
    return m_keyId->GetKeyID();
}

uint64_t StoredDataKeyHandle::RequireWrappingKeyID(const StoredDataKeyHandle& wrappingKey) const {
    if (!wrappingKey.m_keyId) {
        throw CryptoException("StoredDataKeyHandle: invalid wrapping key", CryptoError::InvalidKey);
    }
    return wrappingKey.m_keyId->GetKeyID();
}

flstd::ByteArrayWrapper StoredDataKeyHandle::Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                                     BlockCipherMode mode,
                                                     const IRandomSource& randomSource) const {
    const uint64_t keyId = RequireKeyID();
    return StoredDataEncryptionLowLevel::GetInstance()->EncryptData(keyId, plaintext, mode, randomSource);
}

flstd::ByteArrayWrapper StoredDataKeyHandle::Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                                     BlockCipherMode mode,
                                                     const IRandomSource& randomSource) const {
    const uint64_t keyId = RequireKeyID();
    return StoredDataEncryptionLowLevel::GetInstance()->DecryptData(keyId, ciphertext, mode, randomSource);
}

flstd::ByteArrayWrapper StoredDataKeyHandle::EncryptText(const std::wstring& text, BlockCipherMode mode,
                                                         const IRandomSource& randomSource) const {
    RequireKeyID();
    boost::system::error_code error;
    std::string utf8 = flstd::WideToUtf8Strict(text, error);
    if (error) {
        flhelper::SecureWipe(utf8);
        throw CryptoException("StoredDataKeyHandle::EncryptText: the text has no UTF-8 form",
                              CryptoError::FormatError);
    }
    // The terminating 0 byte is part of the stored format.
    const flstd::ByteArrayWrapper bytes =
        flhelper::MakeWipedByteArray(static_cast<uint64_t>(utf8.size() + 1));
    if (!utf8.empty()) std::memcpy(bytes.GetData(), utf8.data(), utf8.size());
    flhelper::SecureWipe(utf8);
    return Encrypt(bytes, mode, randomSource);
}

std::string StoredDataKeyHandle::DecryptToString(const flstd::ByteArrayWrapper& ciphertext,
                                                 BlockCipherMode mode) const {
    const flstd::ByteArrayWrapper bytes = Decrypt(ciphertext, mode);
    if (bytes.IsEmpty()) return {};
    const auto* data = reinterpret_cast<const char*>(bytes.GetData());
    const size_t length = static_cast<size_t>(bytes.GetLength());
    const void* zero = std::memchr(data, 0, length);
    return std::string(data, zero ? static_cast<const char*>(zero) - data : length);
}

std::wstring StoredDataKeyHandle::DecryptToText(const flstd::ByteArrayWrapper& ciphertext,
                                                BlockCipherMode mode) const {
    std::string utf8 = DecryptToString(ciphertext, mode);
    boost::system::error_code error;
    std::wstring text = flstd::Utf8ToWideStrict(utf8, error);
    flhelper::SecureWipe(utf8);
    if (error) {
        flhelper::SecureWipe(text);
        throw CryptoException("StoredDataKeyHandle::DecryptToText: the decrypted text is not valid UTF-8",
                              CryptoError::FormatError);
    }
    return text;
}

flstd::ByteArrayWrapper StoredDataKeyHandle::ExportSecretKey(const StoredDataKeyHandle& wrappingKey,
                                                             BlockCipherMode mode,
                                                             const IRandomSource& randomSource) const {
    const uint64_t keyId = RequireKeyID();
    const uint64_t wrappingKeyId = RequireWrappingKeyID(wrappingKey);
    return StoredDataEncryptionLowLevel::GetInstance()->ExportSecretKey(wrappingKeyId, keyId, mode,
                                                                        randomSource);
}

flstd::ByteArrayWrapper StoredDataKeyHandle::ExportPublicKey() const {
    const uint64_t keyId = RequireKeyID();
    return StoredDataEncryptionLowLevel::GetInstance()->ExportPublicKey(keyId);
}

bool StoredDataKeyHandle::IsValid() const {
    return m_keyId && StoredDataEncryptionLowLevel::GetInstance()->HasKey(m_keyId->GetKeyID());
}

uint64_t StoredDataKeyHandle::GetKeyID() const noexcept { return m_keyId ? m_keyId->GetKeyID() : 0; }

}  // namespace flencrypt
