#include "Core/Helper/SettingsStorage/StorageEncrypter.h"

#include <cryptopp/sha.h>

#include <cstdint>
#include <limits>

#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/CryptoErrors/CEncryptionError.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {
namespace {

constexpr uint64_t kBlockSize = 16;
// Values of older versions are decrypted with the stored-data key itself, not a selector-made key.
constexpr uint32_t kStoredDataKeySelector = 0;

// Clears a derived key before its buffer is released.
void Wipe(flstd::ByteArrayWrapper& key) {
    if (key.GetData() != nullptr) {
        volatile uint8_t* bytes = key.GetData();
        for (uint64_t i = 0; i < key.GetLength(); ++i) bytes[i] = 0;
    }
    key.Clear();
}

flstd::ByteArrayWrapper Share(const flstd::ByteArrayTuple& data) {
    return flstd::ByteArrayWrapper::FromByteArrayTuple(data, false);
}

}  // namespace

flstd::ByteArrayWrapper StorageEncrypter::DeriveStorageKey(const std::wstring& keyText) {
    static_assert(sizeof(wchar_t) == 4, "wide text holds UTF-32 code points");
    CryptoPP::SHA256 hash;
    for (const wchar_t character : keyText) {
        const auto codePoint = static_cast<uint32_t>(character);
        const uint8_t bytes[4] = {static_cast<uint8_t>(codePoint), static_cast<uint8_t>(codePoint >> 8),
                                  static_cast<uint8_t>(codePoint >> 16),
                                  static_cast<uint8_t>(codePoint >> 24)};
        hash.Update(bytes, sizeof(bytes));
    }
    flstd::ByteArrayWrapper key(static_cast<uint64_t>(CryptoPP::SHA256::DIGESTSIZE));
    hash.Final(key.GetData());
    return key;
}

flstd::ByteArrayTuple StorageEncrypter::EncryptWithPadding(const std::wstring& keyText,
                                                           const flstd::ByteArrayTuple& data) const {
    flstd::ByteArrayWrapper key = DeriveStorageKey(keyText);
    flstd::ByteArrayWrapper result;
    try {
        result = EncryptByteArrayWithPadding(Share(data), key);
    } catch (const CEncryptionError& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"StorageEncrypter::EncryptWithPadding", exception);
        result.Clear();
    }
    Wipe(key);
    return result.ToByteArrayTuple(false);
}

flstd::ByteArrayTuple StorageEncrypter::EncryptWithoutPadding(const flstd::ByteArrayTuple& data) const {
    if (data.first > std::numeric_limits<uint32_t>::max()) {
        throw flstd::CException("StorageEncrypter::EncryptWithoutPadding(): data too long");
    }
    return EncryptByteArrayWithoutPadding(data.second.get(), static_cast<uint32_t>(data.first),
                                          kStoredDataKeySelector)
        .ToByteArrayTuple(false);
}

flstd::ByteArrayTuple StorageEncrypter::DecryptWithPadding(const std::wstring& keyText,
                                                           const flstd::ByteArrayTuple& data) const {
    if (data.first == 0) return data;
    if (data.first % kBlockSize != 0) {
        throw flstd::CException("StorageEncrypter::DecryptWithPadding(): invalid length");
    }
    flstd::ByteArrayWrapper key = DeriveStorageKey(keyText);
    flstd::ByteArrayWrapper result;
    try {
        result = DecryptByteArrayWithPadding(Share(data), key);
    } catch (const CEncryptionError& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"StorageEncrypter::DecryptWithPadding", exception);
        result.Clear();
    }
    Wipe(key);
    return result.ToByteArrayTuple(false);
}

flstd::ByteArrayTuple StorageEncrypter::DecryptWithoutPadding(const flstd::ByteArrayTuple& data) const {
    if (data.first == 0) return data;
    if (data.first % kBlockSize != 0 || data.first > std::numeric_limits<uint32_t>::max()) {
        throw flstd::CException("StorageEncrypter::DecryptWithoutPadding(): invalid length");
    }
    return DecryptByteArrayWithoutPadding(data.second.get(), static_cast<uint32_t>(data.first),
                                          kStoredDataKeySelector)
        .ToByteArrayTuple(false);
}

flstd::ByteArrayTuple StorageEncrypter::EncryptWithService(const flstd::ByteArrayTuple& /*data*/) const {
    FL_LOG(LogLevelError, L"StorageEncrypter::EncryptWithService: no encryption service on this platform");
    return {0, nullptr};
}

flstd::ByteArrayTuple StorageEncrypter::DecryptWithService(const flstd::ByteArrayTuple& /*data*/) const {
    FL_LOG(LogLevelError, L"StorageEncrypter::DecryptWithService: no encryption service on this platform");
    return {0, nullptr};
}

}  // namespace flhelper
