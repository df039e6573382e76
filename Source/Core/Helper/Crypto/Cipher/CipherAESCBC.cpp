#include "Core/Helper/Crypto/Cipher/CipherAESCBC.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/misc.h>
#include <cryptopp/modes.h>

#include <boost/format.hpp>
#include <cstring>
#include <memory>
#include <utility>

#include "Core/Helper/Crypto/Cipher/CipherKeyChecks.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

// Runs `length` bytes at `input` through a PKCS#7 padding filter over `mode` into `output` (room for
// `capacity` bytes) and returns the number of bytes written.
size_t RunPaddingFilter(CryptoPP::StreamTransformation& mode, const uint8_t* input, size_t length,
                        uint8_t* output, size_t capacity) {
    auto* sink = new CryptoPP::ArraySink(output, capacity);
    CryptoPP::StreamTransformationFilter filter(mode, sink, CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING);
    filter.Put(input, length);
    filter.MessageEnd();
    // The filter owns the sink; read its count before the filter goes.
    return static_cast<size_t>(sink->TotalPutLength());
}

}  // namespace

CipherAESCBC::CipherAESCBC(std::shared_ptr<ICryptoKey> key) : CipherBase(std::move(key)) {
    m_aesKey = RequireAESKey(GetKey(), "StoredDataCipherAES: Non AES key in AES crypto");
}

CipherAESCBC::CipherAESCBC(std::shared_ptr<ICryptoKey> key, DerivedKeyTag) : CipherBase(std::move(key)) {}

CipherAESCBC::~CipherAESCBC() = default;

flstd::ByteArrayWrapper CipherAESCBC::Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                              const IRandomSource& randomSource) const {
    if (!m_aesKey) {
        throw CryptoException("StoredDataCipherAES: Non AES key in AES crypto", CryptoError::InternalError);
    }
    return EncryptWithKey(plaintext, m_aesKey->GetKeyData(), randomSource);
}

flstd::ByteArrayWrapper CipherAESCBC::Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                              const IRandomSource& /*randomSource*/) const {
    if (!m_aesKey) {
        throw CryptoException("StoredDataCipherAES: Non AES key in AES crypto", CryptoError::InternalError);
    }
    return DecryptWithKey(ciphertext, m_aesKey->GetKeyData());
}

flstd::ByteArrayWrapper CipherAESCBC::EncryptWithKey(const flstd::ByteArrayWrapper& plaintext,
                                                     const flstd::ByteArrayWrapper& key,
                                                     const IRandomSource& randomSource) const {
    if (plaintext.IsEmpty()) {
        return {};
    }
    const uint64_t length = plaintext.GetLength();
    // IV, then the padded ciphertext: always one block more than the whole blocks of the plaintext.
    flstd::ByteArrayWrapper result(kBlockSize * (length / kBlockSize) + 2 * kBlockSize);
    size_t written = 0;
    try {
        auto generator = randomSource.CreateGenerator();
        generator->GenerateBlock(result.GetData(), kBlockSize);

        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode;
        mode.SetKeyWithIV(key.GetData(), static_cast<size_t>(key.GetLength()), result.GetData(), kBlockSize);
        written = RunPaddingFilter(mode, plaintext.GetData(), static_cast<size_t>(length),
                                   result.GetData() + kBlockSize,
                                   static_cast<size_t>(result.GetLength()) - kBlockSize);
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(
            (boost::format("StoredDataCipherAES: Error Encrypting plaintext, error: \"%1%\"") % e.what())
                .str(),
            CryptoError::InternalError);
    }
    if (kBlockSize + written != result.GetLength()) {
        return flstd::ByteArrayWrapper(result.GetData(), kBlockSize + written);
    }
    return result;
}

flstd::ByteArrayWrapper CipherAESCBC::DecryptWithKey(const flstd::ByteArrayWrapper& ciphertext,
                                                     const flstd::ByteArrayWrapper& key) const {
    if (ciphertext.IsEmpty()) {
        return {};
    }
    const uint64_t length = ciphertext.GetLength();
    if (length < 2 * kBlockSize) {
        throw CryptoException("StoredDataCipherAES: Invalid Ciphertext, ciphertext too short",
                              CryptoError::InvalidCipherText);
    }
    if (length % kBlockSize != 0) {
        throw CryptoException(
            (boost::format(
                 "StoredDataCipherAES: Invalid Ciphertext length, not multiple of blocksize : %1%") %
             length)
                .str(),
            CryptoError::InvalidCipherText);
    }
    const size_t bodyLength = static_cast<size_t>(length) - kBlockSize;
    // The plaintext is decrypted straight into the buffer handed out; every byte of it is written before
    // it is read, so it is not zeroed first.
    const std::shared_ptr<uint8_t[]> plain = std::make_shared_for_overwrite<uint8_t[]>(bodyLength);
    size_t written = 0;
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption mode;
        mode.SetKeyWithIV(key.GetData(), static_cast<size_t>(key.GetLength()), ciphertext.GetData(),
                          kBlockSize);
        written =
            RunPaddingFilter(mode, ciphertext.GetData() + kBlockSize, bodyLength, plain.get(), bodyLength);
    } catch (const CryptoPP::Exception& e) {
        // Nothing of a message that did not decrypt is handed out or left behind.
        CryptoPP::SecureWipeBuffer(plain.get(), bodyLength);
        throw CryptoException(
            (boost::format("StoredDataCipherAES: Invalid Ciphertext, error: \"%1%\"") % e.what()).str(),
            CryptoError::InvalidCipherText);
    }
    if (written == 0) {
        return {};
    }
    // The padding (at most one block) stays behind the returned length, cleared; the plaintext itself is
    // not copied again.
    std::memset(plain.get() + written, 0, bodyLength - written);
    return flstd::ByteArrayWrapper::FromByteArrayTuple({written, plain});
}

}  // namespace flencrypt
