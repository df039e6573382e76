#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/secblock.h>

#include <boost/format.hpp>
#include <cstring>
#include <optional>
#include <string>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/CryptoErrors/CEncryptionError.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flhelper {
namespace {

constexpr size_t kBlock = CryptoPP::AES::BLOCKSIZE;

struct StoredDataKey {
    CryptoPP::SecByteBlock key{16};
    CryptoPP::SecByteBlock iv{16};
};

// The stored-data key of a selector and the IV, from the installation's key material.
std::optional<StoredDataKey> GetStoredDataKey(uint32_t selector, const wchar_t* caller) {
    using flencrypt::KeyMaterial;
    const auto iv = KeyMaterial::GetLegacyStoredDataIV();
    auto keyPart =
        selector == 0 ? KeyMaterial::GetLegacyStoredDataKey() : KeyMaterial::GetLegacyStoredDataKeySuffix();
    if (!iv || !keyPart) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"%1%: the stored-data key material is not configured") % caller);
        return std::nullopt;
    }
    StoredDataKey result;
    std::memcpy(result.iv.data(), iv->data(), kBlock);
    if (selector == 0) {
        std::memcpy(result.key.data(), keyPart->data(), 16);
    } else {
        for (int i = 0; i < 4; ++i) result.key[i] = static_cast<uint8_t>(selector >> (8 * i));
        std::memcpy(result.key.data() + 4, keyPart->data(), 12);
    }
    flhelper::SecureWipe(keyPart->data(), keyPart->size());
    return result;
}

bool IsAesKeyLength(uint64_t length) { return length == 16 || length == 24 || length == 32; }

}  // namespace

flstd::ByteArrayWrapper EncryptByteArrayWithPadding(const flstd::ByteArrayWrapper& data,
                                                    const flstd::ByteArrayWrapper& key,
                                                    const flencrypt::IRandomSource& ivSource) {
    if (data.IsEmpty()) return {};
    if (!IsAesKeyLength(key.GetLength()) || key.GetData() == nullptr) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"EncryptByteArrayWithPadding: invalid key length %1%") %
                                         key.GetLength());
        return {};
    }
    try {
        const uint64_t length = data.GetLength();
        const uint64_t padding = kBlock - length % kBlock;  // PKCS #7: always 1 to 16 bytes
        flstd::ByteArrayWrapper result(kBlock + length + padding);
        uint8_t* out = result.GetData();
        ivSource.CreateGenerator()->GenerateBlock(out, kBlock);
        std::memcpy(out + kBlock, data.GetData(), length);
        std::memset(out + kBlock + length, static_cast<int>(padding), padding);
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key.GetData(), key.GetLength(), out);
        cipher.ProcessData(out + kBlock, out + kBlock, length + padding);
        return result;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"EncryptByteArrayWithPadding", exception);
        return {};
    }
}

flstd::ByteArrayWrapper DecryptByteArrayWithPadding(const flstd::ByteArrayWrapper& ciphertext,
                                                    const flstd::ByteArrayWrapper& key) {
    const uint64_t length = ciphertext.GetLength();
    if (length == 0 || ciphertext.GetData() == nullptr) return {};
    if (length < 2 * kBlock) {
        throw CEncryptionError("DecryptByteArrayWithPadding: Invalid Ciphertext, ciphertext too short");
    }
    if (length % kBlock != 0) {
        throw CEncryptionError(
            (boost::format(
                 "DecryptByteArrayWithPadding: Invalid Ciphertext length, not multiple of blocksize : %1%") %
             length)
                .str());
    }
    flstd::ByteArrayWrapper plain = flhelper::MakeWipedByteArray(length - kBlock);
    size_t plainLength = 0;
    try {
        const uint8_t* bytes = ciphertext.GetData();
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cipher(key.GetData(), key.GetLength(), bytes);
        CryptoPP::ArraySink* sink = new CryptoPP::ArraySink(plain.GetData(), plain.GetLength());
        CryptoPP::ArraySource source(bytes + kBlock, length - kBlock, true,
                                     new CryptoPP::StreamTransformationFilter(
                                         cipher, sink, CryptoPP::StreamTransformationFilter::PKCS_PADDING));
        plainLength = static_cast<size_t>(sink->TotalPutLength());
    } catch (const std::exception& exception) {
        flhelper::SecureWipe(plain);
        throw CEncryptionError(std::string("StoredDataCipherAES: Invalid Ciphertext, error: \"") +
                               exception.what() + "\"");
    }
    // The plaintext is handed out in a buffer of its own length, wiped on release like the work buffer.
    flstd::ByteArrayWrapper result = flhelper::MakeWipedByteArray(plain.GetData(), plainLength);
    flhelper::SecureWipe(plain);
    return result;
}

flstd::ByteArrayWrapper EncryptByteArrayWithoutPadding(const uint8_t* bytes, uint32_t length,
                                                       uint32_t keySelector) {
    if (length == 0 || bytes == nullptr) return {};
    const auto key = GetStoredDataKey(keySelector, L"EncryptByteArrayWithoutPadding");
    if (!key) return {};
    const uint64_t padded = (static_cast<uint64_t>(length) + kBlock - 1) / kBlock * kBlock;
    flstd::ByteArrayWrapper result(padded);
    std::memcpy(result.GetData(), bytes, length);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key->key.data(), key->key.size(), key->iv.data());
    cipher.ProcessData(result.GetData(), result.GetData(), padded);
    return result;
}

flstd::ByteArrayWrapper DecryptByteArrayWithoutPadding(const uint8_t* bytes, uint32_t length,
                                                       uint32_t keySelector) {
    if (length == 0 || bytes == nullptr) return {};
    if (length % kBlock != 0) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"DecryptByteArrayWithoutPadding: length %1% is not a multiple of %2%") %
                          length % kBlock);
        return {};
    }
    const auto key = GetStoredDataKey(keySelector, L"DecryptByteArrayWithoutPadding");
    if (!key) return {};
    flstd::ByteArrayWrapper result = flhelper::MakeWipedByteArray(bytes, length);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cipher(key->key.data(), key->key.size(), key->iv.data());
    cipher.ProcessData(result.GetData(), result.GetData(), length);
    return result;
}

}  // namespace flhelper
